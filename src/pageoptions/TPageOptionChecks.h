#pragma once
// The checks a page's own layout options must pass before the page is saved.
// Only options that use their own value are checked: a page that keeps the
// website's value has nothing of its own to get wrong.

#include "TOptionValues.h"

#include <QString>

#include <optional>

// A failed check: the message to show and the option to bring forward.
struct TOptionCheckFailure
{
    QString Message;
    int Option;
};

// The first failing check, in the order the user is told about them, or
// none. bannerChecks is false when the user cannot see the Banner tab: the
// banner options are then out of the user's reach, and a stored value that
// would fail could never be mended, so it must not block every save.
std::optional<TOptionCheckFailure> CheckPageOptions(const TOptionValues& v, bool bannerChecks = true);

// The message codes of the checks, which the website's options and a page's
// options word each in their own way. NavNotChosen null: no such check.
struct TOptionCheckCodes
{
    const char* FlashSourceEmpty;
    const char* FlashWidthOutside;
    const char* FlashHeightOutside;
    const char* FlashColorEmpty;
    const char* BannerSourceEmpty;
    const char* CompanyEmpty;
    const char* EmailEmpty;
    const char* EmailInvalid; // follows the address
    const char* TitleEmpty;
    const char* NavNotChosen;
};

// The checks of both, on the options that use their own value.
std::optional<TOptionCheckFailure> CheckLayoutOptions(const TOptionValues& v, bool bannerChecks,
                                                      const TOptionCheckCodes& codes);
