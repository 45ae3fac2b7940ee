// The user guide installed with the program, opened in the desktop's browser on F1.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace velmora::qt {

// The guide's first page for a program that lies in programDir, or an empty text when no guide
// is there: <prefix>/share/velmora/guide/index.html for <prefix>/bin/velmora, or else the copy
// that a build tree keeps in share/ beside its program.
QString UserGuideFor(const QString& programDir);

// Opens the running program's guide; without one, nothing happens.
void OpenUserGuide();

// What opens the guide's address: the desktop's browser, unless a test stands in for it.
using UrlOpener = std::function<void(const QUrl&)>;
// Returns the opener it replaces, so a test can put it back.
UrlOpener ReplaceUrlOpener(UrlOpener opener);

}  // namespace velmora::qt
