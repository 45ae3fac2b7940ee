// The full names of the games, asked of the emulator with "-listfull" in the background.
#pragma once

#include <QObject>
#include <memory>

#include "platform/qt/qt_background_query.h"
#include "ui/game_catalogue.h"
#include "ui/game_names.h"

namespace velmora::qt {

class QtGameNames final : public QObject, public GameNamesSource {
    Q_OBJECT

public:
    // An emulator that has not answered within answerTimeoutMs gives no names.
    explicit QtGameNames(int answerTimeoutMs = kAnswerTimeoutMs);
    ~QtGameNames() override;

    // Starts asking once the event loop runs, so the window is shown first; an earlier
    // question still running is ended, with all it started, and its names are dropped.
    void Ask(const std::string& emulatorPath) override;
    // The names of the last good answer; null while there is none.
    std::shared_ptr<const GameCatalogue> Catalogue() const { return m_catalogue; }

    static constexpr int kAnswerTimeoutMs = 10000;

signals:
    // The catalogue changed: a new one arrived, or a new question dropped the old one (null).
    void CatalogueChanged(std::shared_ptr<const GameCatalogue> catalogue);

private:
    void Start();
    void Finished();

    int m_answerTimeoutMs;
    std::string m_emulatorPath;
    std::unique_ptr<QtBackgroundQuery> m_query;
    std::shared_ptr<const GameCatalogue> m_catalogue;
};

}  // namespace velmora::qt
