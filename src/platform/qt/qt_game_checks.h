// The emulator's answers about the ROM folder, gathered in the background while the program
// runs: the full names, the verdict on each set and the details of each game.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "launch/emulator_locator.h"
#include "platform/qt/qt_background_query.h"
#include "ui/game_checks.h"
#include "ui/game_names.h"
#include "ui/listxml_reader.h"

namespace velmora::qt {

class QtGameChecks final : public QObject, public GameNamesSource {
    Q_OBJECT

public:
    // No query may take longer than timeLimit, whatever the core allows it.
    explicit QtGameChecks(std::chrono::milliseconds timeLimit = std::chrono::hours(1));
    ~QtGameChecks() override;

    // The emulator, as the settings name it; the folder is the one listed last. Another
    // emulator or folder ends the query of the last question at once, with all it started,
    // and takes up what earlier runs kept for the new one once the event loop runs, so that
    // the window is shown first. An empty or missing emulator asks nothing.
    void Ask(const std::string& emulatorPath) override;
    // The folder was listed: the names of its entries. Only the sets whose files changed are
    // asked about again.
    void Listed(const std::string& directory, const std::vector<std::string>& names);
    // While a game runs, no query starts; one running goes on at its low priority.
    void SetLaunching(bool launching);

    GameFacts Facts() const;
    // The full names of the last good answer; null while there is none.
    std::shared_ptr<const GameCatalogue> Catalogue() const;
    std::optional<GameChecks::Progress> Checking() const;
    // Whether nothing is being asked and nothing is left to ask.
    bool Idle() const;

signals:
    // Facts() changed: a new answer, or a new question.
    void FactsChanged();
    // The full names changed: they arrived, or a new emulator dropped them (null).
    void CatalogueChanged(std::shared_ptr<const GameCatalogue> catalogue);
    // Checking() changed.
    void CheckingChanged();

private:
    // A query out, and for details the reader of its answer, which outlives it.
    struct Running {
        std::unique_ptr<ListXmlReader> reader;
        std::unique_ptr<QtBackgroundQuery> query;
    };

    // Puts the question again after the emulator or the folder may have changed.
    void Question();
    void Settle();
    // Ends every query out, with all each started.
    void EndQueries();
    void Pump();
    bool Start(const EmulatorQuery& query);
    void QueryEnded(EmulatorQuery::Kind kind);
    void KeepChanged();
    void Tell();

    std::chrono::milliseconds m_timeLimit;
    std::string m_emulatorPath;
    std::string m_listedDirectory;
    std::vector<std::string> m_listedNames;
    std::unique_ptr<GameChecks> m_checks;
    // The last question's, while a new one settles: what it learnt of the emulator carries over.
    std::unique_ptr<GameChecks> m_earlier;
    std::string m_askedOf;  // the emulator path of m_checks
    QTimer m_settle;        // runs Settle a moment after the last question
    EmulatorLocation m_emulator;
    Running m_running[3];  // by EmulatorQuery::Kind
    std::shared_ptr<const GameCatalogue> m_toldCatalogue;
    bool m_launching = false;
};

}  // namespace velmora::qt
