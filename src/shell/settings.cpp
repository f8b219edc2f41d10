/*
 * Reads the first row of table System by column position into the program-wide state. alsText,
 * alsDouble and alsInteger16 each convert one field and throw AppError on Null or on a value that
 * does not convert. The catch in fnc_SystemEinstellungenLesen turns the first such throw into
 * z.fehler, so every field read before it keeps its value.
 */
#include "shell/settings.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "kernel/state.h"

namespace {

[[noreturn]] void typFehler() { throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch")); }

QString alsText(const QVariant& v)
{
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

double alsDouble(const QVariant& v)
{
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        if (!IsNumeric(t))
            typFehler();
        return Val(fnc_CommaToDot(t));
    }
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok)
        typFehler();
    return d;
}

int alsInteger16(const QVariant& v)
{
    // The field goes through alsDouble first, so Null and text fields follow its rules.
    return CInt(alsDouble(v));
}

}  // namespace

SystemZeile fnc_SystemEinstellungenLesen(Datenbank& db)
{
    SystemZeile z;
    try {
        Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM System"));
        // An empty table returns z with all flags false and leaves every global unchanged.
        if (rs.RecordCount() < 1)
            return z;
        rs.MoveFirst();
        z.firmenname = alsText(rs.field(0));
        z.firmaGelesen = true;
        gProduktName = alsText(rs.field(1));
        z.produktGelesen = true;
        gKalEinlaufMin = alsInteger16(rs.field(2));
        // The running-in countdown restarts at the calibration minutes with 0 seconds.
        gEinlaufRestMin = gKalEinlaufMin;
        gEinlaufRestSek = 0;
        // Positions 3 and 8 may be Null, which gives the defaults 10.0 and 0.0. Any other field
        // throws on Null.
        gEinlzeit2 = rs.field(3).isNull() ? 10.0 : alsDouble(rs.field(3));
        gEinlW = rs.field(8).isNull() ? 0.0 : alsDouble(rs.field(8));
        // The language is read last, so a failure at an earlier field leaves it to the catch,
        // which sets 1 when gSprache is still 0.
        gSprache = alsInteger16(rs.field(6));
    } catch (const AppError&) {
        z.fehler = true;
        if (gSprache == 0)
            gSprache = 1;
    }
    return z;
}
