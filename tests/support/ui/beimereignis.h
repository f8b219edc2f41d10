#pragma once
// Runs `f` for every event of the type `typ` that `ziel` gets, at the moment
// it gets it: inside the program's own call that caused it (a button enabled
// or disabled, a box marked as old), however late the test's driver would
// have come round to look. A state that lasts only within one pass of the
// event loop is seen all the same.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

class BeimEreignis : public QObject {
public:
    BeimEreignis(QObject* ziel, QEvent::Type typ, std::function<void()> f)
        : m_ziel(ziel), m_typ(typ), m_f(std::move(f))
    {
        m_ziel->installEventFilter(this);
    }
    ~BeimEreignis() override
    {
        if (m_ziel)
            m_ziel->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_ziel && e->type() == m_typ)
            m_f();
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QObject> m_ziel;
    QEvent::Type m_typ;
    std::function<void()> m_f;
};
