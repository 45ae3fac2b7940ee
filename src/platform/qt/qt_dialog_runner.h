// Runs the core's dialogs as Qt windows built for their templates.
#pragma once

#include <functional>
#include <memory>

#include "ui/dialog.h"

class QWidget;

namespace velmora::qt {

class DialogWidget;

class QtDialogRunner final : public DialogRunner {
public:
    // Builds the window for a template, owned by owner (null for none); null when there is no
    // such template.
    using WindowFactory =
        std::function<std::unique_ptr<DialogWidget>(unsigned templateId, QWidget* owner)>;

    explicit QtDialogRunner(WindowFactory factory) : m_factory(std::move(factory)) {}

    int RunModal(CDialog& dialog) override;

    // Called with each window once it is initialised and about to be shown; for tools that
    // watch the program (tests, benchmarks).
    std::function<void(DialogWidget&)> onWindowReady;

private:
    WindowFactory m_factory;
};

}  // namespace velmora::qt
