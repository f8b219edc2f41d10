#include "platform/ui/window.h"
#include "platform/ui/ereignisse.h"
#include "platform/ui/lesbarkeit.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
std::map<std::type_index, Fenster*>& registry()
{
    static std::map<std::type_index, Fenster*> r;
    return r;
}
std::vector<Fenster*>& shown()
{
    static std::vector<Fenster*> s;
    return s;
}
Fenster* s_aktiv = nullptr;
// The program's window the window system made active last, and the window
// the program has just activated itself before the window system did.
Fenster* s_systemAktiv = nullptr;
Fenster* s_selbstAktiviert = nullptr;
std::function<void()>& endHandler()
{
    static std::function<void()> h = [] { QCoreApplication::quit(); };
    return h;
}

std::function<bool()>& aktivierungsSperre()
{
    static std::function<bool()> s;
    return s;
}

// Enter and Return on a focused command button of the program's windows press
// it. Seen before the button (whose own handling presses it only when it is
// a default button), and only when the key is sent to the button itself: a
// text box whose key handler moved the focus to a button has had its key.
class EnterDrücktKnopf : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b || !b->hasFocus() || !dynamic_cast<Fenster*>(b->window()))
            return false;
        if (b->isEnabled() && b->isVisible() && !k->isAutoRepeat())
            b->click();
        return true;
    }
};

void enterFilterEinrichten()
{
    static QPointer<EnterDrücktKnopf> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new EnterDrücktKnopf(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// The program's windows lose the activation to another application (no
// window of the program is the active one once a window of it, a message box
// included, has been deactivated): the window the program comes back into
// is then not clicked into from another of its windows.
class ProgrammVerlassen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()
            && !QApplication::activeWindow())
            s_systemAktiv = nullptr;
        return false;
    }
};

void verlassenWacheEinrichten()
{
    static QPointer<ProgrammVerlassen> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ProgrammVerlassen(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// A window opened from another of the program's windows stays above it: its
// opener is its transient parent in the window system. Without one, the
// window system keeps a dialog above the program's hidden leader window only,
// and a click on an opener that has disabled itself meanwhile could raise the
// opener over it, leaving a greyed window and nothing to answer.
// A window is never made to stay above itself through a chain of openers.
void überDemÖffner(QWidget* f, QWidget* öffner)
{
    QWindow* oben = nullptr;
    if (öffner) {
        (void)öffner->winId();   // the window system's windows, made now
        oben = öffner->windowHandle();
    }
    (void)f->winId();
    QWindow* w = f->windowHandle();
    if (!w)
        return;
    for (QWindow* p = oben; p; p = p->transientParent())
        if (p == w) {
            oben = nullptr;
            break;
        }
    if (w->transientParent() != oben)
        w->setTransientParent(oben);
}

}  // namespace

namespace fenster_detail {
Fenster* find(std::type_index t)
{
    auto it = registry().find(t);
    return it == registry().end() ? nullptr : it->second;
}
void add(std::type_index t, Fenster* f) { registry()[t] = f; }
void remove(Fenster* f)
{
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it->second == f) {
            registry().erase(it);
            return;
        }
}
int loadedCount() { return int(registry().size()); }
}  // namespace fenster_detail

Fenster::Fenster(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);
    enterFilterEinrichten();
    verlassenWacheEinrichten();
}

Fenster::~Fenster()
{
    // The window's own part is gone: its controls' focus and key handlers
    // must not run while the controls are destroyed.
    for (QObject* o : findChildren<QObject*>())
        if (auto* e = dynamic_cast<Ereignisse*>(o))
            e->abschalten();
    fenster_detail::remove(this);
    removeFromShown();
    if (s_aktiv == this)
        s_aktiv = nullptr;
    if (s_systemAktiv == this)
        s_systemAktiv = nullptr;
    if (s_selbstAktiviert == this)
        s_selbstAktiviert = nullptr;
}

void Fenster::ensureLoaded()
{
    if (m_geladen)
        return;
    m_geladen = true;
    Form_Load();
}

const std::vector<Fenster*>& Fenster::shownWindows() { return shown(); }
Fenster* Fenster::activeWindow() { return s_aktiv; }
void Fenster::setProgramEndHandler(std::function<void()> h)
{
    endHandler() = h ? std::move(h) : [] { QCoreApplication::quit(); };
}

void Fenster::setAktivierungsSperre(std::function<bool()> gesperrt)
{
    aktivierungsSperre() = std::move(gesperrt);
}

void Fenster::activate()
{
    s_aktiv = this;
    // The window system's activation that follows is this one, no click.
    s_selbstAktiviert = QApplication::activeWindow() == this ? nullptr : this;
    if (aktivierungsSperre() && aktivierungsSperre()())
        return;
    ++m_aktivierungen;
    Form_Activate();
    --m_aktivierungen;
    // Unloaded inside its own activation: destroyed now that it has returned.
    if (m_aktivierungen == 0 && m_löschenAufgeschoben) {
        m_löschenAufgeschoben = false;
        deleteLater();
    }
}

bool Fenster::event(QEvent* e)
{
    if (e->type() == QEvent::DeferredDelete && m_aktivierungen > 0) {
        m_löschenAufgeschoben = true;
        return true;
    }
    if (e->type() == QEvent::WindowActivate)
        vomFenstersystemAktiviert();
    return QDialog::event(e);
}

void Fenster::vomFenstersystemAktiviert()
{
    Fenster* vorher = s_systemAktiv;
    s_systemAktiv = this;
    const bool selbst = s_selbstAktiviert == this;
    s_selbstAktiviert = nullptr;
    // Back from a message box (the same window as before) or from another
    // application (none before): no click into it from another window of
    // the program.
    if (!m_klickAktiviert || selbst || !vorher || vorher == this)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!m_gezeigt || m_entladen || !isEnabled() || s_systemAktiv != this)
            return;
        auto& s = shown();
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        s.push_back(this);
        activate();
    });
}

void Fenster::Show()
{
    if (m_entladen)
        return;
    ensureLoaded();
    if (m_entladen)   // Form_Load unloaded the window again
        return;
    if (!m_gezeigt) {
        Fenster* öffner = s_aktiv && s_aktiv != this && s_aktiv->m_gezeigt && !s_aktiv->m_entladen ? s_aktiv : nullptr;
        m_gezeigt = true;
        shown().push_back(this);
        überDemÖffner(this, öffner);
        QDialog::show();
        activate();
        return;
    }
    raise();
    if (s_aktiv != this) {
        auto& s = shown();
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        s.push_back(this);
        activate();
    }
}

void Fenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous() || (windowFlags() & Qt::FramelessWindowHint) || windowTitle().trimmed().isEmpty())
        return;
    const int nötig = fnc_TitelBreite(this);
    if (width() >= nötig)
        return;
    if (layout())
        fnc_Mindestbreite(layout(), nötig);
    else
        setMinimumWidth(nötig);
    resize(std::max(width(), nötig), height());
}

void Fenster::Hide()
{
    if (!m_gezeigt)
        return;
    QDialog::hide();
    removeFromShown();
}

void Fenster::removeFromShown()
{
    auto& s = shown();
    // The windows this one was the opener of stay above its own opener now;
    // it stays above nothing while it is hidden.
    if (QWindow* eigenes = windowHandle()) {
        for (Fenster* f : s)
            if (f != this && f->windowHandle() && f->windowHandle()->transientParent() == eigenes)
                f->windowHandle()->setTransientParent(eigenes->transientParent());
        eigenes->setTransientParent(nullptr);
    }
    bool warOben = !s.empty() && s.back() == this;
    bool war = std::find(s.begin(), s.end(), this) != s.end();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    m_gezeigt = false;
    if (!war)
        return;
    if (s_aktiv == this)
        s_aktiv = nullptr;
    if (warOben || !s_aktiv) {
        // Control goes back to the topmost enabled window of the program.
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            if ((*it)->isEnabled()) {
                handBack(*it);
                break;
            }
    }
}

void Fenster::handBack(Fenster* next)
{
    if (next && next != s_aktiv && !next->m_entladen)
        next->activate();
}

bool Fenster::Unload()
{
    if (m_entladen || m_inUnload)
        return !m_inUnload;
    m_inUnload = true;
    bool cancel = false;
    if (m_geladen) {
        Form_QueryUnload(cancel);
        if (!cancel)
            Form_Unload(cancel);
    }
    m_inUnload = false;
    if (cancel)
        return false;
    m_entladen = true;
    fenster_detail::remove(this);
    QDialog::hide();
    removeFromShown();
    deleteLater();
    // The program ends when no window is left once the current event is done
    // (a window that unloads itself and then shows the next one keeps it alive).
    if (fenster_detail::loadedCount() == 0)
        QTimer::singleShot(0, [] {
            if (fenster_detail::loadedCount() == 0)
                endHandler()();
        });
    return true;
}

void Fenster::unloadAll()
{
    auto r = registry();
    registry().clear();
    shown().clear();
    s_aktiv = nullptr;
    for (auto& [t, f] : r) {
        f->m_entladen = true;
        f->m_gezeigt = false;
        f->QDialog::hide();
        f->deleteLater();
    }
}

void Fenster::endProgram()
{
    unloadAll();
    endHandler()();
}

void Fenster::closeEvent(QCloseEvent* e)
{
    e->ignore();
    Unload();
}

void Fenster::reject()
{
    if (m_cancelButton && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
        m_cancelButton->click();
}

void Fenster::done(int) {}
