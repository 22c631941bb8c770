#pragma once
// The loaded windows of the running program: each window is built by the factory registered
// under its name, and closing a window unloads it (it is destroyed with its state).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "shell/AppState.h"
#include "shell/FormOpener.h"

namespace veltrano {

using FormFactory = std::function<QWidget*()>;

class QtFormHost final : public FormHost {
public:
    explicit QtFormHost(AppState& app) : m_app(app) {}
    // Destroys the windows still loaded; their closing handlers do not run.
    ~QtFormHost() override;
    QtFormHost(const QtFormHost&) = delete;
    QtFormHost& operator=(const QtFormHost&) = delete;

    // Makes window `name` buildable; the factory runs the window's load work in its constructor.
    void registerForm(const std::string& name, FormFactory factory);
    bool isRegistered(std::string_view name) const;
    // The loaded window called `name`, or nullptr.
    QWidget* widget(std::string_view name);
    // The loaded window called `name` as its own class (`loaded<frmLogin>("frmLogin")`), or nullptr
    // when it is not loaded or is of another class.
    template <typename T>
    T* loaded(std::string_view name) {
        return qobject_cast<T*>(widget(name));
    }

    FormWindow* loadedForm(std::string_view name) override;
    // Error when no factory is registered for `name` (the window is not built yet).
    Result<FormWindow*> loadForm(std::string_view name) override;
    void unloadForm(std::string_view name) override;

private:
    struct Loaded {
        QPointer<QWidget> widget;
        std::unique_ptr<FormWindow> window;
    };
    Loaded* find(std::string_view name);

    AppState& m_app;
    std::map<std::string, FormFactory, std::less<>> m_factories;
    std::map<std::string, Loaded, std::less<>> m_loaded;
};

}  // namespace veltrano
