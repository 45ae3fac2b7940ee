// Finds the guide relative to the program, so a system, a ~/.local and a build tree all work.
#include "platform/qt/user_guide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace velmora::qt {
namespace {

// Without a launcher such as xdg-open the desktop says no at once; a launcher that finds no
// browser later cannot be told apart from one that shows the page.
UrlOpener& Opener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString ProgramDir() {
    return QCoreApplication::applicationDirPath();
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

std::string QtUserGuide::Location() const {
    QString page = UserGuideFor(ProgramDir());
    if (page.isEmpty()) {
        page =
            QDir::cleanPath(QDir(ProgramDir()).filePath(QLatin1String(VELMORA_GUIDE_FROM_PROGRAM)));
    }
    return QFile::encodeName(page).toStdString();
}

UserGuide::Opening QtUserGuide::Open() {
    const QString page = UserGuideFor(ProgramDir());
    if (page.isEmpty()) {
        return Opening::NotInstalled;
    }
    return Opener()(QUrl::fromLocalFile(page)) ? Opening::Opened : Opening::NoViewer;
}

UrlOpener ReplaceUrlOpener(UrlOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

}  // namespace velmora::qt
