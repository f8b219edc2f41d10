/*
 * Lets the user pick the PDF printer and the PDF folder and stores both in the System row.
 * Form_Load reads the stored settings, selects the stored folder in the tree when it exists, and
 * fills the printer list from the system's printers with the stored one chosen. OK writes the
 * list's text and the tree's folder and closes the window. The tree keeps the chosen folder in
 * view until the user clicks, scrolls or types in it.
 */
#include "reports/frmPrinterPDF.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/druckausgabe.h"
#include "reports/berichte.h"
#include "reports/ui/settexts_reports.h"
#include "texts/meldungen_reports.h"
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmPrinterPDF::frmPrinterPDF()
{
    setObjectName(QStringLiteral("frmPrinterPDF"));
    setWindowTitle(QStringLiteral("Auswahl des PDF-Druckers"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);
    laCurrentPrinter = fnc_Label(this, "laCurrentPrinter", QString());
    Combo1 = fnc_Liste(this, "Combo1");
    fnc_EditierbareListe(Combo1);
    Combo1->setMinimumContentsLength(30);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Auswahl des PDF-Ablageordners"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    m_modell = new QFileSystemModel(this);
    // Only folders are shown, starting from the file system's root, and every column but the name
    // is hidden.
    m_modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_modell->setRootPath(QDir::rootPath());
    Dir1->setModel(m_modell);
    for (int c = 1; c < m_modell->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setMinimumSize(320, 240);
    Label2 = fnc_Label(this, "Label2", QStringLiteral("Der Ordner muss mit den Druck- einstellungen übereinstimmen!"));
    Label2->setProperty("Index", 0);
    Label2->setWordWrap(true);
    pbok = fnc_Knopf(this, "pbok", QStringLiteral("&OK"));
    haupt->addWidget(laCurrentPrinter);
    haupt->addWidget(Combo1);
    haupt->addWidget(Label1);
    haupt->addWidget(Dir1, 1);
    haupt->addWidget(Label2);
    haupt->addWidget(pbok);
    // The tree starts at the working folder; Form_Load moves it to the stored folder when that
    // exists.
    dir1PfadSetzen(QDir::currentPath());
    // The tree reads its folders in the background, and rows read in (and
    // sorted) above the chosen folder push it down: until the user takes the
    // tree in hand, each such change brings the chosen folder back into view,
    // so the tree opens at it, not at the root.
    auto folgen = [this] {
        if (m_folgen)
            Dir1->scrollTo(Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(m_modell, &QFileSystemModel::directoryLoaded, this, folgen);
    connect(m_modell, &QAbstractItemModel::rowsInserted, this, folgen);
    connect(m_modell, &QAbstractItemModel::layoutChanged, this, folgen);
    // Both are watched, since clicks and the wheel reach the viewport and keys reach the tree.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(pbok, &QPushButton::clicked, this, [this] { pbok_Click(); });
}

QString frmPrinterPDF::dir1Pfad() const
{
    const QModelIndex i = Dir1->currentIndex();
    // With no folder chosen, the working folder is stored.
    return i.isValid() ? m_modell->filePath(i) : QDir::currentPath();
}

void frmPrinterPDF::dir1PfadSetzen(const QString& pfad)
{
    const QModelIndex i = m_modell->index(pfad);
    // A path the model cannot index changes nothing, and following is turned on only for a folder
    // that was set.
    if (!i.isValid())
        return;
    Dir1->setCurrentIndex(i);
    Dir1->expand(i);
    Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
    m_folgen = true;
}

bool frmPrinterPDF::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_folgen = false;   // the user's own choice or scrolling stays as it is
        break;
    default:
        break;
    }
    // The event is never consumed.
    return Fenster::eventFilter(o, e);
}

void frmPrinterPDF::showEvent(QShowEvent* e)
{
    Fenster::showEvent(e);
    // Scrolled again when shown, because the view has its final size only then.
    Dir1->scrollTo(Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void frmPrinterPDF::Form_Load()
{
    try {
        fnc_SetTexts_frmPrinterPDF();
    } catch (const AppError&) {
    }
    try {
        const PdfEinstellungen e = fnc_LesePdfEinstellungen(*gDatenbank);
        // With no stored printer, the stored folder is ignored and the list's text ends up empty.
        if (e.drucker.isEmpty()) {
            mKeinPDFDrucker = kWahr;
        } else {
            mDruckerPDF = e.drucker;
            mPDFOrdner = e.ordner;
            // The stored folder is used only while it is an existing folder.
            if (!mPDFOrdner.isEmpty() && QFileInfo(mPDFOrdner).isDir())
                dir1PfadSetzen(mPDFOrdner);
            mKeinPDFDrucker = kFalsch;
        }
    } catch (const AppError&) {
        mKeinPDFDrucker = kFalsch;   // an unreadable row: the stored printer counts as removed
    }
    fnc_FillCmb();
}

void frmPrinterPDF::fnc_FillCmb()
{
    // Adding the first printer makes it current, so when the stored printer is not found the check
    // below clears the text. For example, a stored printer that is no longer installed leaves the
    // list empty and brings up the removed-printer message.
    const bool b = Combo1->blockSignals(true);
    for (const QString& name : fnc_DruckerListe()) {
        Combo1->addItem(name);
        if (mKeinPDFDrucker == kFalsch && name == mDruckerPDF)
            Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    if (Combo1->currentText() != mDruckerPDF || mKeinPDFDrucker != kFalsch) {
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
    }
    Combo1->blockSignals(b);
    // Met whenever a printer counts as stored but none is selected.
    if (Combo1->currentText().isEmpty() && mKeinPDFDrucker == kFalsch)
        fnc_Meldung(MeldungBerichte::PdfDruckerEntfernt);
    fnc_LabelText();
}

void frmPrinterPDF::fnc_LabelText()
{
    // German and English only: another language leaves the line as it is.
    const QString text = Combo1->currentText();
    const MeldungZeile& z =
        meldungsZeile(text.isEmpty() ? MeldungBerichte::PdfDruckerKeiner : MeldungBerichte::PdfDruckerAktuell);
    if (const int sprache = meldungsSprache(z, gSprache))
        laCurrentPrinter->setText(meldungsText(z, sprache, {text}));
}

void frmPrinterPDF::pbok_Click()
{
    try {
        // On a failed write the window stays open and shows the error.
        fnc_SchreibePdfEinstellungen(*gDatenbank, Combo1->currentText(), dir1Pfad());
        fnc_LabelText();
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler frmPDF01 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR frmPDF01 - "), QStringLiteral(" !! Attention !!")},
                          e, mb::Question);
    }
}
