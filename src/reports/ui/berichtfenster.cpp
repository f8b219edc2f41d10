/*
 * Builds and runs the report dialog shared by both report windows. It has a protocol combo box
 * backed by a lean list model, five report-kind options, Vorschau and Komplett, and Druck, Sichern
 * and Beenden. A subclass loads the list through einträgeSetzen, and fnc_EnableDruckOptionen
 * enables the kinds the named protocol has data for. A Druck click resolves the typed text to an
 * item and stores its number and name in gBerichtProtokollID and gBerichtProtokollName. It then
 * reads the device class and, when saving, switches printers through fnc_PrintPDF. Each kind then
 * goes through lauf, which fills the kind's work table and then prints, previews or saves the
 * document. Sichern sets mSichern and reuses the Druck path; the click resets mSichern at its end.
 */
#include "reports/ui/berichtfenster.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/druckausgabe.h"
#include "reports/ui/berichtsdokumente.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_reports.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractListModel>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The protocol list of a report window. Ten years of protocols are
// thousands of entries: the box reads them from the entries themselves, with
// no item object per entry. An entry's text is its display and edit text, its
// number the item data, its stored name the data after that.
class ProtokollListe final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Appends entries after the existing rows. An empty list returns early, because announcing
    // rows n..n-1 would be an invalid range. For example, with 3 entries held and 5 appended, rows
    // 3 to 7 are announced. The first fill moves the whole vector in.
    void anhängen(std::vector<ProtokollEintrag> liste)
    {
        if (liste.empty())
            return;
        const int n = int(m_liste.size());
        beginInsertRows(QModelIndex(), n, n + int(liste.size()) - 1);
        if (m_liste.empty())
            m_liste = std::move(liste);
        else
            m_liste.insert(m_liste.end(), std::make_move_iterator(liste.begin()), std::make_move_iterator(liste.end()));
        endInsertRows();
    }

    // The list is flat: a valid parent index has no children.
    int rowCount(const QModelIndex& eltern = QModelIndex()) const override
    {
        return eltern.isValid() ? 0 : int(m_liste.size());
    }

    // Returns the text for display and edit roles, the protocol number for UserRole (what
    // itemData(i) reads), and the stored name for UserRole + 1. Rows out of range give an empty
    // QVariant.
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (!i.isValid() || i.row() < 0 || i.row() >= int(m_liste.size()))
            return QVariant();
        const ProtokollEintrag& e = m_liste[size_t(i.row())];
        switch (rolle) {
        case Qt::DisplayRole:
        case Qt::EditRole: return e.text;
        case Qt::UserRole: return e.id;
        case Qt::UserRole + 1: return e.name;
        default: return QVariant();
        }
    }

    // Rejects any range that does not lie inside the list. For example, with 10 entries, row 8
    // with a count of 3 reaches 11, so nothing is removed and false is returned. This lets
    // QComboBox::removeItem work on this model.
    bool removeRows(int zeile, int anzahl, const QModelIndex& eltern = QModelIndex()) override
    {
        if (eltern.isValid() || zeile < 0 || anzahl <= 0 || zeile + anzahl > int(m_liste.size()))
            return false;
        beginRemoveRows(QModelIndex(), zeile, zeile + anzahl - 1);
        m_liste.erase(m_liste.begin() + zeile, m_liste.begin() + zeile + anzahl);
        endRemoveRows();
        return true;
    }

private:
    std::vector<ProtokollEintrag> m_liste;
};

}  // namespace

BerichtFenster::BerichtFenster(const char* name, BerichtQuelle quelle, BerichtFehlercodes codes)
    : m_quelle(quelle), m_codes(std::move(codes))
{
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(QStringLiteral("Drucken des Protokolls"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // m_oben holds the rows above the options; subclasses can add their own rows there.
    auto* haupt = new QVBoxLayout(this);
    m_oben = new QVBoxLayout;
    haupt->addLayout(m_oben);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Protokoll-Name"));
    cmbBericht = fnc_Liste(this, "cmbBericht");
    // The model is parented to the combo box, so it is deleted together with it.
    cmbBericht->setModel(new ProtokollListe(cmbBericht));
    fnc_EditierbareListe(cmbBericht);
    cmbBericht->setMinimumContentsLength(36);
    m_oben->addWidget(Label1);
    m_oben->addWidget(cmbBericht);

    fraDruck = new QGroupBox(QStringLiteral("Drucken"), this);
    fraDruck->setObjectName(QStringLiteral("fraDruck"));
    auto* optionen = new QVBoxLayout(fraDruck);
    auto option = [this, optionen](const char* n, const QString& text) {
        auto* r = new QRadioButton(text, fraDruck);
        r->setObjectName(QString::fromUtf8(n));
        r->setEnabled(false);
        optionen->addWidget(r);
        return r;
    };
    // Every option starts disabled; fnc_EnableDruckOptionen enables the ones the chosen protocol
    // has data for.
    rbDruck1 = option("rbDruck1", QStringLiteral("Deckblatt"));
    rbDruck2[0] = option("rbDruck2", QStringLiteral("Messergebnisse ohne Konformität"));
    rbDruck2[1] = option("rbDruck2", QStringLiteral("Messergebnisse mit Konformität"));
    // The two results options share the object name "rbDruck2"; the Index property tells them
    // apart.
    rbDruck2[0]->setProperty("Index", 0);
    rbDruck2[1]->setProperty("Index", 1);
    rbDruck4 = option("rbDruck4", QStringLiteral("Messergebnisse BD"));
    rbDruck3 = option("rbDruck3", QStringLiteral("STK"));
    // Results with conformity is the initial choice. fnc_EnableDruckOptionen checks it again for a
    // protocol with measured values when vorauswahlBeiMesswerten is true.
    rbDruck2[1]->setChecked(true);
    haupt->addWidget(fraDruck);

    auto* boxen = new QHBoxLayout;
    cbVorschau = new QCheckBox(QStringLiteral("Vorschau"), this);
    cbVorschau->setObjectName(QStringLiteral("cbVorschau"));
    cbKomplett = new QCheckBox(QStringLiteral("Komplett"), this);
    cbKomplett->setObjectName(QStringLiteral("cbKomplett"));
    // With Komplett ticked, one click puts out every enabled kind in turn instead of only the
    // checked option.
    cbKomplett->setChecked(true);
    boxen->addWidget(cbVorschau);
    boxen->addWidget(cbKomplett);
    haupt->addLayout(boxen);

    auto* knöpfe = new QHBoxLayout;
    OKButton = fnc_Knopf(this, "OKButton", QStringLiteral("&Druck"));
    OKButton->setEnabled(false);
    pbSichern = fnc_Knopf(this, "pbSichern", QStringLiteral("&Sichern"));
    CancelButton = fnc_Knopf(this, "CancelButton", QStringLiteral("&Beenden"));
    knöpfe->addWidget(OKButton);
    knöpfe->addWidget(pbSichern);
    knöpfe->addStretch();
    knöpfe->addWidget(CancelButton);
    haupt->addLayout(knöpfe);
    setCancelButton(CancelButton);

    // cbVorschau_Click does nothing: lauf reads the preview box when it runs.
    connect(cbVorschau, &QCheckBox::clicked, this, [this] { cbVorschau_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(pbSichern, &QPushButton::clicked, this, [this] { pbSichern_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Signals are blocked so that appending entries and clearing the choice trigger no change
// handlers. The earlier blocking state is restored rather than simply unblocking. The cast
// requires the combo box's model to be a ProtokollListe, which holds for cmbBericht.
void BerichtFenster::einträgeSetzen(QComboBox* c, std::vector<ProtokollEintrag> liste)
{
    const bool b = c->blockSignals(true);
    static_cast<ProtokollListe*>(c->model())->anhängen(std::move(liste));
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->blockSignals(b);
}

// The list is editable, so the current index may not match the typed text; the search compares
// texts instead. The comparison is exact and case-sensitive, and the first match wins when texts
// repeat. For example, "123" against the items "1234" and "12" gives -1.
int BerichtFenster::eintragIndex() const
{
    const QString text = cmbBericht->currentText();
    for (int i = 0; i < cmbBericht->count(); ++i)
        if (cmbBericht->itemText(i) == text)
            return i;
    return -1;
}

// Returns the number of the matching item, or 0 when no item matches. Subclasses may resolve other
// texts.
int32_t BerichtFenster::nummerDesTexts() const
{
    const int i = eintragIndex();
    return i < 0 ? 0 : cmbBericht->itemData(i).toInt();
}

// With no protocol (n = 0), a value-initialized VorhandeneArten is used. The cover sheet and both
// results options depend on measured values. The preselection tries measured values first, then
// the safety check, then blood pressure. When the protocol has none of these, the earlier check is
// left as it was.
void BerichtFenster::fnc_EnableDruckOptionen()
{
    try {
        const int32_t n = nummerDesTexts();
        const VorhandeneArten a = n > 0 ? fnc_VorhandeneArten(*gDatenbank, m_quelle, n) : VorhandeneArten{};
        rbDruck4->setEnabled(a.blutdruck);
        rbDruck3->setEnabled(a.secControl);
        rbDruck1->setEnabled(a.messwerte);
        rbDruck2[0]->setEnabled(a.messwerte);
        rbDruck2[1]->setEnabled(a.messwerte);
        if (a.messwerte) {
            if (vorauswahlBeiMesswerten())
                rbDruck2[1]->setChecked(true);
        } else if (a.secControl) {
            rbDruck3->setChecked(true);
        } else if (a.blutdruck) {
            rbDruck4->setChecked(true);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(m_codes.optionen, e);
    }
}

void BerichtFenster::pbSichern_Click()
{
    cbVorschau->setChecked(false);
    mSichern = kWahr;
    OKButton_Click();
}

// Modes other than 1 and 2 return false. In mode 1, for example, an empty printer setting with
// folder D:\Ablage uses the current printer and takes the folder. A named printer with an empty
// folder shows KeinPdfOrdner and sets m_ordnerWarnung, so OKButton_Click does not show it again.
// When both are empty, nothing is shown here.
bool BerichtFenster::fnc_PrintPDF(int modus)
{
    try {
        if (modus == 1) {
            const PdfEinstellungen e = fnc_LesePdfEinstellungen(*gDatenbank);
            // The printer is remembered before switching so that mode 2 can put it back.
            gPreviousPrinter = fnc_AktuellerDrucker();
            gDruckerPDF = e.drucker.isEmpty() ? fnc_AktuellerDrucker() : e.drucker;
            if (!e.ordner.isEmpty()) {
                gPDFOrdner = e.ordner;
            } else if (!e.drucker.isEmpty()) {
                fnc_Meldung(MeldungBerichte::KeinPdfOrdner);
                m_ordnerWarnung = true;
            }
            fnc_SetAktuellerDrucker(gDruckerPDF);
            return true;
        }
        if (modus == 2) {
            fnc_SetAktuellerDrucker(gPreviousPrinter);
            return true;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1085"), e);
    }
    return false;
}

// Fills the work table for the protocol in gBerichtProtokollID, which OKButton_Click set. The
// results fill also takes whether the conformity variant is chosen, and the language.
void BerichtFenster::füllen(BerichtArt art)
{
    Datenbank& db = *gDatenbank;
    const int32_t n = gBerichtProtokollID;
    switch (art) {
    case BerichtArt::Deckblatt: fnc_FillBericht1(db, m_quelle, n); break;
    case BerichtArt::Messergebnisse:
        fnc_FillBericht2(db, m_quelle, n, rbDruck2[1]->isChecked(), gSprache);
        break;
    case BerichtArt::SecControl: fnc_FillBericht3(db, m_quelle, n); break;
    case BerichtArt::Blutdruck: fnc_FillBericht4(db, m_quelle, n); break;
    }
}

// A failed fill is reported with that kind's code and returns true, so a Komplett run goes on with
// the next kind. When the inspector keeps an existing file (nothing written), the method returns
// true without calling nachLauf. nachLauf runs only after a print, a preview or a written file.
bool BerichtFenster::lauf(BerichtArt art)
{
    const int32_t n = gBerichtProtokollID;
    try {
        füllen(art);
    } catch (const AppError& e) {
        // Blood pressure is the only kind not named in the chain, so it takes fill4.
        const QString& code = art == BerichtArt::Deckblatt        ? m_codes.fill1
                              : art == BerichtArt::Messergebnisse ? m_codes.fill2
                              : art == BerichtArt::SecControl     ? m_codes.fill3
                                                                  : m_codes.fill4;
        fnc_Fehlermeldung(code, e);
        return true;
    }
    // The document is drawn from the work table that was just filled, using the device class that
    // OKButton_Click read.
    const std::unique_ptr<QTextDocument> doc = fnc_BerichtDokument(*gDatenbank, art, n, gSprache, mGKlasse);
    // For example, the kind's title followed by " 42" for protocol 42.
    const QString titel = fnc_BerichtTitel(art, gSprache) + QLatin1Char(' ') + QString::number(n);
    const QString muster = fnc_SeitenMuster(gSprache);
    if (mSichern == kWahr) {
        bool geschrieben = false;
        if (!fnc_SavePDF(*doc, art, titel, geschrieben))
            return false;
        if (!geschrieben)
            return true;
    } else {
        const DruckZiel ziel = cbVorschau->isChecked() ? DruckZiel::Vorschau : DruckZiel::Drucker;
        if (!fnc_DokumentAusgeben(*doc, ziel, titel, QString(), muster)) {
            fnc_Meldung(MeldungBerichte::KeinDrucker);
            return false;
        }
    }
    nachLauf(art);
    return true;
}

bool BerichtFenster::fnc_SavePDF(QTextDocument& doc, BerichtArt art, const QString& titel, bool& geschrieben)
{
    // geschrieben is reset first, so every early return reports that nothing was written.
    geschrieben = false;
    const int32_t n = gBerichtProtokollID;
    AppError ordnerFehler(0, QString());
    // The folder step fills ordnerFehler; the message shows the protocol folder in native
    // separators together with the system's reason.
    if (!fnc_PreparePDFOrdner(gPDFOrdner, n, &ordnerFehler)) {
        const MeldungZeile& z = meldungsZeile(MeldungBerichte::PdfOrdnerFehler);
        fnc_Meldung(z, {QDir::toNativeSeparators(fnc_PdfProtokollOrdner(gPDFOrdner, n)),
                        fnc_FehlerTextFür(z, ordnerFehler)});
        return false;
    }
    const QString datei = fnc_PdfDateiname(gPDFOrdner, n, art, gSprache);
    // Any answer other than Yes keeps the file: the method returns true with geschrieben false,
    // and lauf goes on without nachLauf.
    if (QFile::exists(datei) && fnc_Meldung(MeldungBerichte::PdfErsetzen, datei) != mb::Yes)
        return true;
    AppError dateiFehler(0, QString());
    if (!fnc_DokumentAusgeben(doc, DruckZiel::Pdf, titel, datei, fnc_SeitenMuster(gSprache), &dateiFehler)) {
        const MeldungZeile& z = meldungsZeile(MeldungBerichte::PdfDateiFehler);
        fnc_Meldung(z, {QDir::toNativeSeparators(datei), fnc_FehlerTextFür(z, dateiFehler)});
        return false;
    }
    geschrieben = true;
    // m_pdfGeschrieben stays true for the rest of the click once any kind has been written, and so
    // triggers the closing folder message.
    m_pdfGeschrieben = true;
    switch (art) {
    case BerichtArt::Deckblatt: fnc_Meldung(MeldungBerichte::SichernDeckblatt); break;
    case BerichtArt::Messergebnisse: fnc_Meldung(MeldungBerichte::SichernMessergebnisse); break;
    case BerichtArt::Blutdruck: fnc_Meldung(MeldungBerichte::SichernBlutdruck); break;
    case BerichtArt::SecControl: fnc_Meldung(MeldungBerichte::SichernSecControl); break;
    }
    return true;
}

void BerichtFenster::OKButton_Click()
{
    // Declared outside the try so that the printer is restored after the catch even when a step
    // throws.
    bool umgeschaltet = false;
    try {
        const int i = eintragIndex();
        // A text that is no item stops the click. mSichern is reset here because this return skips
        // the reset at the end.
        if (i < 0) {
            fnc_Meldung(MeldungBerichte::ProtokollExistiertNicht);
            cmbBericht->setEditText(QString());
            mSichern = kFalsch;
            return;
        }
        gBerichtProtokollID = cmbBericht->itemData(i).toInt();
        const QString name = cmbBericht->itemData(i, Qt::UserRole + 1).toString();
        // An empty stored name becomes a single space.
        gBerichtProtokollName = name.isEmpty() ? QStringLiteral(" ") : name;

        // A protocol of no known class is drawn without a class, never with
        // the class of the protocol printed before.
        mGKlasse = 0;
        // A failed class read is reported and the run goes on with class 0.
        try {
            mGKlasse = fnc_GetGKlasse(*gDatenbank, m_quelle, gBerichtProtokollID);
        } catch (const AppError& e) {
            fnc_Fehlermeldung(m_codes.gKlasse, e);
        }

        bool weiter = true;
        m_pdfGeschrieben = false;
        if (mSichern == kWahr) {
            // Cleared so that only this click's warning from fnc_PrintPDF counts.
            m_ordnerWarnung = false;
            umgeschaltet = fnc_PrintPDF(1);
            if (!umgeschaltet) {
                weiter = false;   // the settings could not be read: reported, nothing saved
            } else if (gPDFOrdner.isEmpty()) {
                if (!m_ordnerWarnung)
                    fnc_Meldung(MeldungBerichte::KeinPdfOrdner);
                weiter = false;
            }
        }
        if (weiter) {
            // Komplett goes by enabled options, not checked ones, in the order cover sheet,
            // results, blood pressure, safety check. A false return stops the kinds that follow.
            // The first results option being enabled stands for both results options.
            if (cbKomplett->isChecked()) {
                if (rbDruck1->isEnabled())
                    weiter = fnc_PrintDeckblatt();
                if (weiter && rbDruck2[0]->isEnabled())
                    weiter = fnc_PrintMessergebnisse();
                if (weiter && rbDruck4->isEnabled())
                    weiter = fnc_PrintBlutdruck();
                if (weiter && rbDruck3->isEnabled())
                    fnc_PrintSecControl();
            } else if (rbDruck1->isChecked()) {
                fnc_PrintDeckblatt();
            } else if (rbDruck2[0]->isChecked() || rbDruck2[1]->isChecked()) {
                fnc_PrintMessergebnisse();
            } else if (rbDruck3->isChecked()) {
                fnc_PrintSecControl();
            } else if (rbDruck4->isChecked()) {
                fnc_PrintBlutdruck();
            }
        }
        // A save that wrote files says where they are.
        if (mSichern == kWahr && m_pdfGeschrieben)
            fnc_Meldung(MeldungBerichte::PdfGespeichert,
                        QDir::toNativeSeparators(fnc_PdfProtokollOrdner(gPDFOrdner, gBerichtProtokollID)));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(m_codes.ok, e);
    }
    // Done after the catch so that thrown errors also put the earlier printer back.
    if (umgeschaltet)
        fnc_PrintPDF(2);
    // Every path out of the try reaches this line, so the next Druck click prints unless Sichern
    // sets the flag again.
    mSichern = kFalsch;
}
