// Test peer: another program that keeps a value in the settings file through QSettings. Round
// after round it reads the value it wrote last and writes the next, and prints the round's
// number once it is written. Last it prints "lost <n>": the rounds in which it did not find
// its own last value, which means that another writer lost it.
#include <QCoreApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = std::atoi(argv[2]);
    int lost = 0;
    for (int round = 1; round <= rounds; ++round) {
        QSettings settings(file, QSettings::IniFormat);
        if (settings.value(QStringLiteral("Peer/Round"), 0).toInt() != round - 1) {
            ++lost;
        }
        settings.setValue(QStringLiteral("Peer/Round"), round);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            return 2;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
    std::printf("lost %d\n", lost);
    return 0;
}
