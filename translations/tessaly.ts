<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>tessaly</name>
    <message>
        <source>Another copy of Tessaly changed this highlight meanwhile. Nothing was overwritten: it is shown as that copy left it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another copy of Tessaly removed this highlight meanwhile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quoted field is never closed: the file ends inside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first line does not name the columns &quot;section&quot; and &quot;note&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record %1 is not one of a section and its note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not begin with a &quot;# &quot; title line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 is not the heading of a section&apos;s note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a NUL character, which no notes file does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is neither a CSV nor a Markdown export of All Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing %1 brings:

new notes: %2
notes that differ from the book&apos;s, merged with both texts kept: %3
notes the book holds already: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notes on sections this book does not have, left out: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::BookData</name>
    <message>
        <source>The note could not be saved: the note on section %1 keeps being changed by another program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::BookFile</name>
    <message>
        <source>Unable to find: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Please make sure it is in the same directory as this program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::BookSoundness</name>
    <message>
        <source>a row with ID &apos;%1&apos; (%2) and page &apos;%3&apos; (%4): both must be whole numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID %1 is used more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>section %1 is on page %2; pages start at 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page goes down from %1 (section %2) to %3 (section %4); pages should follow the reading order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no section begins on page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cannot be used as the book:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite&apos;s own check finds it damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>ID %1 is used by %n rows</source>
        <comment>more rows than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::BookSource</name>
    <message>
        <source> could not be opened: there is no such file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is a folder, not a book file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not a book file (neither SQLite nor Jet/Access).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its name leads round a loop of symbolic links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission to read it was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> could not be opened: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::BookStudy</name>
    <message>
        <source>Highlights and topics cannot be kept for this book: the book file cannot be written, and there is no note store for it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::DataControl</name>
    <message>
        <source>The note could not be saved: section %1 is not in the book that is open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::DataControlBar</name>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the query&apos;s sections are shown. UnQuery shows the whole book.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last section</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Query: %n section</source>
        <comment>one section</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Query: %n sections</source>
        <comment>more sections than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::Dispatch</name>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FeastCalendar</name>
    <message>
        <source>Splendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beauty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grandeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mercy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Might</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knowledge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Honour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sovereignty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loftiness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FeastOutput</name>
    <message>
        <source>The writings could not be printed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Feast Writings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The writings could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done. Now exit this program and go to your copy of Microsoft Word, or Lotus Word Pro, or WordPerfect etc. and load the file: <byte value="xd"/>
<byte value="xd"/>
%1 to edit it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Feast of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FindBar</name>
    <message>
        <source>Text to look for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look in the whole book again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looks in %1. Choose where to look...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looks only in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmAbout</name>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly: Study Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or any later version. It comes with no warranty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmAddBookMark</name>
    <message>
        <source>Describe your bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add BookMark to Section: %1, page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a description for this section&apos;s bookmark.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no more free spaces for your bookmarks. Use the BOOKMARK menu to delete one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmAllMatches</name>
    <message>
        <source>All Matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every hit of the find text; Enter goes to the one chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the text to look for in the find box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matches for “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 match in 1 section</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln matches in 1 section</source>
        <comment>all the hits in one section</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Looking for “%1”…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>in %Ln sections</source>
        <comment>where the hits lie: more sections than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln matches %1</source>
        <comment>more hits than one; %1 says in how many sections (&quot;in %Ln sections&quot;)</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Looks in: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmAllNotes</name>
    <message>
        <source>All Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the section&apos;s &amp;text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 is no longer among the sections being read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the book Tessaly is reading. Please choose another file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Exists. Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes holding “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n note</source>
        <comment>one note</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <comment>more notes than one, or none</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n note</source>
        <comment>%1 of the one note are shown</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n notes</source>
        <comment>%1 of the notes are shown</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::FrmBookMark</name>
    <message>
        <source>Bookmarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit/Remove your bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> There are no Bookmarks to edit/remove. Please add at least one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmFeast</name>
    <message>
        <source>19-Day Feast Preparation Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Community Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feast Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How Many Writings to Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topic for this Feast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the name of the Assembly administering this Feast. eg &apos;Local Spiritual Assembly of the Bahá&apos;ís of London&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the name of the Feast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many Writings would you like to use? You will be able to change this later if you wish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter ONE word describing a theme for the Writings to be selected. eg &apos;unity&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How would you like to output the Writings you chose? SAVE TO DISK is strongly recommended as it gives you more control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt; &amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save to Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a concept or theme for this Feast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, there were no sections containing your text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 Writtings were found, while you requested  %2<byte value="xd"/>
<byte value="xd"/>
Continue on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or one of your t&amp;opics:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or one of your topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, no section of the book has the topic “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmFeastSelect</name>
    <message>
        <source>%1  -  The Feast of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly p.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select those Writtings for your Feast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on those Writings you would like.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page: %1    %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only 500 headers can be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select at least one item please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmGoto</name>
    <message>
        <source>Go to page...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter or choose a number between 1 and %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmHeaders</name>
    <message>
        <source>Double-Click the Paragraph to View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go to this text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headers from your &apos;Query&apos; (%1 displayed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All headers from current page onward (%1 displayed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  (Only 500 headers can be shown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmHighlight</name>
    <message>
        <source>Highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmHighlightColours</name>
    <message>
        <source>Highlight Colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of colour %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show highlights in print and in the exported page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmMain</name>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter note here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving between pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to move around</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;UnQuery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Section...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There were no paragraphs with the text you chose. Try other text, or less text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note on section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note on section %1, page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (read-only: another copy of Tessaly may have this book open)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmNoteHistory</name>
    <message>
        <source>Note History: Section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no earlier texts of the note on section %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Earlier texts of the note on section %1, newest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 is no longer among the sections being read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmNoteSearch</name>
    <message>
        <source>Search Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter text to search for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more notes contain the text: 

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmOptions</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># of sections to display per page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text C&amp;olor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back C&amp;olor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lassic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;epia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Night</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 reading theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;where I left off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open where I left off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Match accents and punctuation exactly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match accents and punctuation exactly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read aloud &amp;voice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read aloud voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The engine&apos;s own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;ate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read aloud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No speech engine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy with &amp;reference as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy with reference as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown quote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rea&amp;ding width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full: lines across the page. Wide: about 100 characters. Comfortable: about 70.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search &amp;history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read aloud &amp;says names...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Aloud Says Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmPrint</name>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmQuery</name>
    <message>
        <source>Query to view only certain paragraphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text(s) to search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text %1 to search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text %1 joined by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View results in a header index (Like a list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear &amp;Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter some text to look for in at least the first text box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in Displaying Query: 

%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query Results:<byte value="xd"/>
<byte value="xd"/>
There were %1 paragraph/sections found.<byte value="xd"/>
<byte value="xd"/>
To see a nice list of their headers choose the VIEW menu then the HEADERS INDEX option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEAR binds tightest, then AND and AND NOT, then OR: a OR b AND NOT c NEAR d is a OR (b AND NOT (c NEAR d)).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEAR: words apart at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none (one section)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEAR: or sections apart at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEAR: within &amp;words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or in &amp;sections apart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sco&amp;pe...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looks in: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmRenameTopic</name>
    <message>
        <source>Rename Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New name for “%1”:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A topic&apos;s name cannot hold a comma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmScope</name>
    <message>
        <source>Search Scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look only under these &amp;headings (none: all):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headings to look under</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fro&amp;m page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;o page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Whole Book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last page comes before the first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmSplash</name>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmStudyList</name>
    <message>
        <source>Highlights and Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter highlights and topics by text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;olour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To&amp;pic:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlights and topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Topics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rena&amp;me Topic...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remo&amp;ve Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This highlight is not placed: its text is no longer found in section %1 of the book.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 is no longer among the sections being read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export highlights and topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the book Tessaly is reading. Please choose another file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Exists. Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The highlights and topics could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 (page %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the topic “%1” off every section and highlight that has it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <comment>more than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of 1 entry</source>
        <comment>%1 is how many are shown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln entries</source>
        <comment>%1 is how many are shown</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::FrmTempWindow</name>
    <message>
        <source>Temporary Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please highlight some test first</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmTopics</name>
    <message>
        <source>Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics, separated by commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Topics (separated by commas):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics cannot be kept for this book: the book file cannot be written, and there is no note store for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The highlight is no longer there: another copy of Tessaly removed it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::FrmWordList</name>
    <message>
        <source>before the first heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words beginning with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order of the words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Most frequent first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphabetical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Words beginning with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Order:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words of the book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter lists every match of the word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 word</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln words</source>
        <comment>more than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::HeaderLine</name>
    <message>
        <source> Page: %1  %2...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::HeadingCountList</name>
    <message>
        <source>1 hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>hits in sections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matches by heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choosing a heading lists only its matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All headings: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before the first heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln hits</source>
        <comment>more than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sections</source>
        <comment>more than one</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::Highlight</name>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <extracomment>A highlight colour&apos;s menu item: its number (the access key) and name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::HighlightCommands</name>
    <message>
        <source>Select the text to highlight first (with the mouse, or Shift and the arrow keys), then choose Highlight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selection holds no text of the book to highlight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this highlight? Its comment and topics go with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight &amp;in Colour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::JetBook</name>
    <message>
        <source>%1 could not be read: its format changed while it was opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a Jet/Access file, which this program never writes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::JetFile</name>
    <message>
        <source>%1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it refers to page %1, past the file&apos;s %2 pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a long text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points to a missing row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points to a row with impossible bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a long text has a short header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a long text is shorter than it says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a long text says it is longer than the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a long text&apos;s chain of pages breaks off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a row has impossible bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value of field &quot;%1&quot; is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its list of tables cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its list of tables is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the definition of table %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page map of table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page map of table %1 is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the definition of table %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a Jet or Access database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes are not a whole number of %2-byte pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its list of tables is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected page size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>table %1 has no field &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>table %1 says it holds %2 rows, more than the file has room for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a row of table %1 cannot be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a row of table %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>table %1 should hold %2 rows, %3 could be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened as an Access database</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>it is only %n byte long</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>it is only %n bytes long</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::JetReader</name>
    <message>
        <source>%1 is damaged: its text is larger than a book can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged: reading it takes more memory than a book can need.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reader gave no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reader&apos;s answer is garbled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading it used up its time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading it tried to write a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reading library crashed on it (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reading library gave up on it (exit status %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reader ended without an answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading it did not finish in time (%1 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2, which reads Jet books, is not installed beside Tessaly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: the limit on file size (%2 KiB) leaves no room for its text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: the limit on file size (%2 KiB) is below the %3 KiB its text needs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::MatchList</name>
    <message>
        <source>Page %1:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1, %2:  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::NoteBinding</name>
    <message>
        <source>Your note on section %1 could not be written into the book file: %2

It is kept in your own notes (%3) and will be written into the book when the book file can be written again. Notes you write meanwhile are kept there too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note on section %1 had been changed elsewhere (in another copy of Tessaly, or by another program) since this window showed it.

Nothing was overwritten: the note now holds your text, then a blank line and the text that was found there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your note on section %1 was not saved.

%2

Tessaly keeps it and tries again each time you go to another section, and when you exit: it is saved as soon as the book file can be written again. Until then section %1 shows it in the note pane.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::NoteCommands</name>
    <message>
        <source>This window shows the book read-only, as another copy of Tessaly may have it open: notes cannot be imported into it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exports of All Notes (*.csv *.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

There is nothing to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Import these notes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes that could not be imported: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::NoteListModel</name>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::NoteStore</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note store %1 could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note store&apos;s folder %1 cannot be created: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note could not be stored in %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes could not be taken out of the note store %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note store %1 is damaged (%2) and could not be moved aside to %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::NotesExport</name>
    <message>
        <source>Page %1, section %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1, section %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One day, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the 19-day months from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the whole book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the headings %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sections %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day %1, %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2% read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before the first heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln days from %1</source>
        <comment>more than one day</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of the 19-day months from %1</source>
        <comment>more than one month</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessaly::PageComposer</name>
    <message>
        <source>WARNING: You requested more than 32,000 characters, which is more than can be displayed. This output has been truncated to 31500 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pp.%1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section: %1  %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly - %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::PageLocator</name>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOCATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please press the UnQuery button to return all the paragraphs back before using this tool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t use this tool in a query. Press the UnQuery button if need be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::PageOutput</name>
    <message>
        <source>%1 is the book Tessaly is reading. Please choose another file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly p.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pages %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No section begins on %1, so nothing was printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pages could not be printed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Exists. Overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be printed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current page as text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please highlight some text first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>— %1, p. %2, section %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlights:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::PageView</name>
    <message>
        <source>No more text found with your attributes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; highlighted: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::PlanStore</name>
    <message>
        <source>The reading plan in %1 could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reading plan could not be kept in %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::PronunciationEditor</name>
    <message>
        <source>How read aloud says names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>written as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>spoken as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a &amp;spelling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &amp;this one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the spelling chosen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::QtDialogs</name>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::QtPrinter</name>
    <message>
        <source>No printer is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::QtSpeech</name>
    <message>
        <source>No speech engine is installed (for example Flite: the Debian package qt6-speech-flite-plugin).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speech engine failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speech engine could not start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::ReadAloud</name>
    <message>
        <source>Tessaly cannot read aloud: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::ReadingMenus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;BookMark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export to Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Your Note...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Goto Page...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Feast Preparation Wizard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit/Remove BookMarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;This text in new window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Headers Index...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Note Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All &amp;Matches...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sections per page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Extra Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Really too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read &amp;Aloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Aloud needs a speech engine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Si&amp;ze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reads the page aloud from the caret; F8 again or Escape stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy with &amp;Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading &amp;Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Comfortable (about 70 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne&amp;xt Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forwar&amp;d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Not&amp;es...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reading Plan...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight &amp;in Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Highlight...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remo&amp;ve Highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight Co&amp;lours...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Topics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Sco&amp;pe...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match Wo&amp;rd Forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word &amp;List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlights and Topi&amp;cs...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::ReadingTheme</name>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Night</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::Recordset</name>
    <message>
        <source>The note could not be saved: there is no current section.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::SearchScope</name>
    <message>
        <source>the whole book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pages %1 to the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pages %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::SqliteBook</name>
    <message>
        <source>The note could not be saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> could not be read: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> could not be opened: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not a Tessaly book: table tblMain has no field </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is no longer there (it was moved or removed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no section %1 in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is locked by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>reading it took longer than %n seconds, more than any sound book needs</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>a change to it was cut short, and only a user who may write the file can finish undoing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not a Tessaly book: no table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not a Tessaly book: %1 is a %2, not a table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::StudyExport</name>
    <message>
        <source>Not placed (was in section %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1, section %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1, section %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::StudyListModel</name>
    <message>
        <source>not placed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::StudyStore</name>
    <message>
        <source>The highlights and topics could not be saved in %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is locked by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A topic needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The highlights and topics in %1 could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no longer there (it was moved or removed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This highlight is kept in %1, which cannot be written now; it can be removed once it can.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::TessalyApp</name>
    <message>
        <source>%1 holds no sections: there is nothing to read in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When Tessaly last ended, the note you were typing on section %1 had not been saved:

%2

Put it back into the note pane? It is saved as soon as you leave the section. No throws the draft away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note store %1 is damaged and cannot be read (%2).

It has been moved aside to %3 and is kept there as it was. Tessaly goes on with a new, empty note store.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings could not be saved: %1.

The settings file is left as it was, so the next start has the settings it had before this session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When Tessaly last ended, you had emptied the note on section %1, and that had not been saved. The note still holds:

%2

Empty it now? It is saved as soon as you leave the section. No keeps the note as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly cannot make sure that no other copy of it has %1 open: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly already has %1 open, but that copy does not answer: it may be stopped or busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Open the book read-only? Its notes are shown but cannot be typed or changed in this window. No quits Tessaly.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::TextFind</name>
    <message>
        <source>Please enter some text to first look for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There were no more paragraphs found containing your search text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::TopicCommands</name>
    <message>
        <source>&amp;Topics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1 (page %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessaly::UnsavedNotes</name>
    <message>
        <source>Your note on section %1 was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your notes on sections %1 were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Again to save it now, Save to File... to keep it in a text file, or Discard to exit without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Again to save them now, Save to File... to keep them in a text file, or Discard to exit without them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Your Note to a File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Your Notes to a File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The note could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The notes could not be saved to %1: %2. Any earlier file there is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is kept as a draft in %1 and offered back at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They are kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It could not be kept in a file in %1 either (%2). This is the note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>They could not be kept in a file in %1 either (%2). These are the notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note on section %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
