#pragma once
// The PDF settings: which printer the saves go through and the folder the
// PDF files are filed below (PDF/<protocol number>/...). Both are stored in
// System (DruckerPDF, PDFOrdner) by OK; the close box stores nothing. The
// folder is the one chosen in the folder tree, stored without a trailing
// slash.
#include "platform/ui/window.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class frmPrinterPDF : public Fenster {
public:
    frmPrinterPDF();
    void Form_Load() override;

    void Combo1_Click() { fnc_LabelText(); }
    void pbok_Click();
    void fnc_FillCmb();
    void fnc_LabelText();

    // The folder chosen in the tree; choosing one (also for tests).
    QString dir1Pfad() const;
    void dir1PfadSetzen(const QString& pfad);

    QLabel* laCurrentPrinter;
    QComboBox* Combo1;
    QLabel* Label1;
    QTreeView* Dir1;
    QPushButton* pbok;
    QLabel* Label2;

    QString mDruckerPDF;
    QString mPDFOrdner;
    int mKeinPDFDrucker = 0;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QFileSystemModel* m_modell;
    bool m_folgen = true;   // the tree keeps the chosen folder in view while it reads
};
