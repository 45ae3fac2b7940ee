// The user guide installed with the program, opened in the desktop's browser.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "ui/user_guide.h"

namespace velmora::qt {

// The guide's first page for a program that lies in programDir, or an empty text when no guide
// is there: <prefix>/share/velmora/guide/index.html for <prefix>/bin/velmora, or else the copy
// that a build tree keeps in share/ beside its program.
QString UserGuideFor(const QString& programDir);

class QtUserGuide final : public UserGuide {
public:
    // Where the running program finds its guide, or would find it once installed.
    std::string Location() const override;
    Opening Open() override;
};

// What opens the guide's address, telling whether it could: the desktop's browser, unless a
// test stands in for it.
using UrlOpener = std::function<bool(const QUrl&)>;
// Returns the opener it replaces, so a test can put it back.
UrlOpener ReplaceUrlOpener(UrlOpener opener);

}  // namespace velmora::qt
