#pragma once
// The base of the program's windows, with the lifecycle the program relies on:
//  - one instance per window class, loaded on first reference (form<T>());
//    loading builds the controls and runs Form_Load once;
//  - Show() non-modal; the first show and every hand-back run Form_Activate;
//  - Unload() runs Form_QueryUnload (may cancel), Form_Unload (may cancel),
//    hides and destroys the window; the next window reference loads it anew;
//  - when a shown window unloads or hides, control goes back to the topmost
//    enabled window of the program (its opener) and its Form_Activate runs;
//    every window is non-modal, and an opener that disables itself is enabled
//    again by the window it opened, as each window's closing code does;
//  - a window shown while another is active stays above that one, its opener,
//    in the window system, and above the opener's own opener once it goes.
// Activate is decided here, not by the window system: message boxes and
// switching to another application never run it. A window may also take a
// click as an activation (setKlickAktiviert): when the window system makes
// it the active window while another of the program's windows was (not
// another application, nor a message box of its own), the window is enabled,
// and the program did not just activate it itself.
// The close box runs the same path as Unload().
// A window unloaded while its own Form_Activate runs (a loop in it lets the
// close box or a command through) is destroyed once that activation has
// returned, never under it.
#include "platform/errors.h"
#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include <QAbstractButton>

class Fenster : public QDialog {
public:
    explicit Fenster(QWidget* parent = nullptr);
    ~Fenster() override;

    // Lifecycle events, overridden by windows.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Set cancel to true to keep the window.
    virtual void Form_QueryUnload(bool& cancel) {}
    virtual void Form_Unload(bool& cancel) {}

    // Shows the window non-modal.
    void Show();
    // Runs QueryUnload/Unload; returns false when a handler cancelled.
    bool Unload();
    void Hide();

    bool isLoaded() const { return m_geladen; }
    bool isShown() const { return m_gezeigt; }

    // Looks up a control by objectName; raises 3265 (item not found) when missing.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        T* c = findChild<T*>(name);
        if (!c)
            throw AppError(fehler::kElementNichtGefunden, QStringLiteral("Control not found: ") + name);
        return c;
    }

    // Esc presses this button; Enter presses the default button.
    void setCancelButton(QAbstractButton* b) { m_cancelButton = b; }
    // A click into the window from another of the program's windows runs
    // Form_Activate (once the click's event is done), while the window is
    // shown and enabled.
    void setKlickAktiviert(bool an) { m_klickAktiviert = an; }

    // Called by the registry; runs Form_Load once.
    void ensureLoaded();

    // Every shown window, oldest first; the last one is the active one.
    static const std::vector<Fenster*>& shownWindows();
    static Fenster* activeWindow();
    // Unloads every loaded window without asking (end of the program).
    static void unloadAll();
    // Called when the last window has gone; the application quits by default.
    static void setProgramEndHandler(std::function<void()> h);
    // Unloads every window without asking and ends the program as when the
    // last window has gone.
    static void endProgram();
    // While `gesperrt` answers true, no window's Form_Activate runs: showing,
    // a hand-back and a click still make a window the active one, but nothing
    // starts from it (the program is ending). Empty: activations always run.
    static void setAktivierungsSperre(std::function<bool()> gesperrt);

protected:
    // A window opens at least as wide as its title needs in the frame.
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int) override;

private:
    void activate();
    void removeFromShown();
    void handBack(Fenster* next);
    void vomFenstersystemAktiviert();

    bool m_geladen = false;
    bool m_gezeigt = false;
    bool m_entladen = false;
    bool m_inUnload = false;
    bool m_klickAktiviert = false;
    // Form_Activate calls of this window running now, and a deletion held
    // until the outermost has returned.
    int m_aktivierungen = 0;
    bool m_löschenAufgeschoben = false;
    QPointer<QAbstractButton> m_cancelButton;
};

// ---- Registry ------------------------------------------------------------------
namespace fenster_detail {
Fenster* find(std::type_index t);
void add(std::type_index t, Fenster* f);
void remove(Fenster* f);
int loadedCount();
}

// The one instance of T, created and loaded on first reference.
template <class T>
T& form()
{
    Fenster* f = fenster_detail::find(typeid(T));
    if (!f) {
        f = new T();
        fenster_detail::add(typeid(T), f);
    }
    f->ensureLoaded();
    return static_cast<T&>(*f);
}

// Whether T is loaded now, without loading it.
template <class T>
bool istGeladen()
{
    return fenster_detail::find(typeid(T)) != nullptr;
}
