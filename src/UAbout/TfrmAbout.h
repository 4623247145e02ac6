#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: who made the program and the text of file_id.diz. Closing
// it only hides it; it keeps its contents and can be shown again.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    // Sets the labels and loads file_id.diz from the current folder. A file
    // that is missing or cannot be read is reported in an error box naming
    // it; the text then stays empty.
    void FormCreate();
    void bbOKClick();

    QLabel *lblQuorvel = nullptr;
    QLabel *lblCopyRight = nullptr;
    QLabel *lblContact = nullptr;
    QLabel *Image1 = nullptr;
    QPlainTextEdit *memoAbout = nullptr;
    QPushButton *bbOK = nullptr;
};
