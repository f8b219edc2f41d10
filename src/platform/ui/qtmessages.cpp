#include "platform/ui/qtmessages.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
struct Knopf {
    int antwort;
    QMessageBox::StandardButton button;
};
std::vector<Knopf> knoepfe(int style)
{
    switch (mb::buttons(style)) {
    case mb::OKCancel: return {{mb::OK, QMessageBox::Ok}, {mb::Cancel, QMessageBox::Cancel}};
    case mb::AbortRetryIgnore:
        return {{mb::Abort, QMessageBox::Abort}, {mb::Retry, QMessageBox::Retry}, {mb::Ignore, QMessageBox::Ignore}};
    case mb::YesNoCancel:
        return {{mb::Yes, QMessageBox::Yes}, {mb::No, QMessageBox::No}, {mb::Cancel, QMessageBox::Cancel}};
    case mb::YesNo: return {{mb::Yes, QMessageBox::Yes}, {mb::No, QMessageBox::No}};
    case mb::RetryCancel: return {{mb::Retry, QMessageBox::Retry}, {mb::Cancel, QMessageBox::Cancel}};
    default: return {{mb::OK, QMessageBox::Ok}};
    }
}
}  // namespace

int QtMessages::msgBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(prompt);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    switch (mb::icon(style)) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    auto ks = knoepfe(style);
    QMessageBox::StandardButtons alle;
    for (auto& k : ks)
        alle |= k.button;
    box.setStandardButtons(alle);
    size_t def = (style & mb::DefaultButton3) ? 2 : (style & mb::DefaultButton2) ? 1 : 0;
    if (def < ks.size())
        box.setDefaultButton(ks[def].button);
    box.exec();
    auto geklickt = box.standardButton(box.clickedButton());
    for (auto& k : ks)
        if (k.button == geklickt)
            return k.antwort;
    // Closed with Esc or the close box: the cancel answer where there is one.
    for (auto& k : ks)
        if (k.antwort == mb::Cancel)
            return mb::Cancel;
    return ks.size() == 1 ? ks[0].antwort : defaultAnswer(style);
}

bool QtMessages::inputBox(const QString& prompt, const QString& title, const QString& vorgabe, QString& antwort)
{
    bool ok = false;
    antwort = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        antwort.clear();
    return ok;
}

QString QtMessages::fileDialog(const FileDialogRequest& req)
{
    if (req.save)
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), req.title, req.directory, req.filter);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), req.title, req.directory, req.filter);
}
