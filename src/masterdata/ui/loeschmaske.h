#pragma once
// The layout of both deletion windows: a question label and Yes / No.
class QWidget;
class QLabel;
class QPushButton;
void fnc_LöschMaske(QWidget* w, QLabel* frage, QPushButton* ja, QPushButton* nein);
