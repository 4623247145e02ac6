#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: who made the program and the text of file_id.diz. Closing
// it only hides it; it keeps its contents and can be shown again.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    // Sets the labels and loads file_id.diz from the current folder. A file
    // that is missing or cannot be read is reported in an error box naming
    // it; the text then stays empty.
    void load();

private:
    QLabel *m_programNameLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
    QLabel *m_contactLabel = nullptr;
    QLabel *m_picture = nullptr;
    QPlainTextEdit *m_fileIdText = nullptr;
    QPushButton *m_okButton = nullptr;
};
