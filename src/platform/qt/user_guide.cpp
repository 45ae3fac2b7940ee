// Finds the guide relative to the program, so a system, a ~/.local and a build tree all work.
#include "platform/qt/user_guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace velmora::qt {
namespace {

UrlOpener& Opener() {
    static UrlOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

}  // namespace

QString UserGuideFor(const QString& programDir) {
    const QDir dir(programDir);
    for (const char* relative : {VELMORA_GUIDE_FROM_PROGRAM, VELMORA_GUIDE_FROM_PREFIX}) {
        const QFileInfo page(dir.filePath(QLatin1String(relative)));
        if (page.isFile()) {
            return QDir::cleanPath(page.absoluteFilePath());
        }
    }
    return {};
}

void OpenUserGuide() {
    const QString page = UserGuideFor(QCoreApplication::applicationDirPath());
    if (!page.isEmpty()) {
        Opener()(QUrl::fromLocalFile(page));
    }
}

UrlOpener ReplaceUrlOpener(UrlOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

}  // namespace velmora::qt
