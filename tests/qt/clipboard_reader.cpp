// Another X11 program for the tests: prints the clipboard's text ("primary": the selection's).
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const bool primary = argc > 1 && std::strcmp(argv[1], "primary") == 0;
    const QByteArray text = QGuiApplication::clipboard()
                                ->text(primary ? QClipboard::Selection : QClipboard::Clipboard)
                                .toUtf8();
    return std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout) ==
                   static_cast<std::size_t>(text.size())
               ? 0
               : 1;
}
