#pragma once

#include "reading/querybuild.h"
#include "settings/displaysettings.h"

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
    QStringList feastWritings;
    QStringList headingTitles; // 20, from the book
    std::array<QString, kFeastCount> feastName;
    std::array<QString, kFeastCount> feastDate;
};

} // namespace tessaly
