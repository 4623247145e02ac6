#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: who made the program and the text of file_id.diz.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    // Sets the labels and loads file_id.diz from the current folder.
    void FormCreate();
    void bbOKClick();

    QLabel *lblQuorvel = nullptr;
    QLabel *lblCopyRight = nullptr;
    QLabel *lblContact = nullptr;
    QLabel *Image1 = nullptr;
    QPlainTextEdit *memoAbout = nullptr;
    QPushButton *bbOK = nullptr;
};
