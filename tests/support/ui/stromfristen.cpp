#include "support/ui/stromfristen.h"
#include "measurement/frmMessen.h"
#include "platform/waits.h"
#include "support/rigbuehne.h"

#include <QEvent>
#include <QLineEdit>

FristenAbStrom::FristenAbStrom(RigBühne& b, frmMessen& m, double zeitFaktor)
    : m_box(m.txtIST_P_tamrix), m_faktor(zeitFaktor)
{
    b.volleFristen();
    m_box->installEventFilter(this);
}

bool FristenAbStrom::eventFilter(QObject* o, QEvent* e)
{
    // The property changes inside the receive loop's set-up, before the
    // watch is started: the watch and every deadline of the stream are set
    // at the test's scale.
    if (!m_skaliert && o == m_box && e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "veraltet"
        && m_box->property("veraltet").toBool()) {
        m_skaliert = true;
        setzeZeitFaktor(m_faktor);
    }
    return QObject::eventFilter(o, e);
}
