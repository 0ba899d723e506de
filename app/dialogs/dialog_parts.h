// The pieces the preset, name, link and copy dialogs are built from, so they
// look and behave alike: a bold heading, a name edit without input method,
// push buttons that Enter never clicks by themselves, a right-aligned button
// row, and the one layout of the single-name dialogs.
#pragma once

#include <initializer_list>

class QBoxLayout;
class QString;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel* HeadingLabel(QWidget* parent, const char* objectName);
// At most `maxLength` characters, wide enough for `widthChars` of them.
QLineEdit* NameEdit(QWidget* parent, const QString& objectName, int maxLength, int widthChars);
// Never pressed by an Enter typed elsewhere; Enter on the button itself
// presses it.
QPushButton* DialogButton(QWidget* parent, const char* objectName);
QBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// Heading above; the edit's label and the edit in one row; the buttons
// right-aligned below. The dialog keeps its size.
void LayOutNameDialog(QDialog& dialog, QLabel& heading, QLabel& label, QLineEdit& edit,
                      QPushButton& ok, QPushButton& cancel);
// The outer layout of the dialogs: margins and spacing, fixed size.
QBoxLayout* DialogLayout(QDialog& dialog);
// A question centred over its two answers, OK then Cancel.
void LayOutQuestion(QDialog& dialog, QLabel& question, QPushButton& ok, QPushButton& cancel);
