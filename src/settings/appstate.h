#pragma once

#include "reading/querybuild.h"
#include "reading/searchscope.h"
#include "settings/displaysettings.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

namespace tessaly {

// The query window's terms, kept between openings.
struct QueryTerms {
    std::array<QString, kQueryTermCount> terms;
    NearReach near; // how close the terms joined by NEAR must lie
};

inline constexpr int kFeastCount = 19;

// What every window shares.
struct AppState {
    DisplaySettings currentSettings;
    QString communityName = kDefaultCommunityName;
    BookmarkTable bookmarks;

    bool queryActive = false;

    QueryTerms queryTerms;
    SearchScope scope; // where find, All Matches and the query look, until changed
    bool wordForms = false; // find, All Matches and the query match words in their forms
    QStringList feastWritings;
    QStringList headingTitles; // 20, from the book
    std::array<QString, kFeastCount> feastName;
    std::array<QString, kFeastCount> feastDate;
    // The sections marked read in the reading plan, when the reader has them shown.
    QSet<qint64> readSections;
};

} // namespace tessaly
