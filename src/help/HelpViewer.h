#pragma once

#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The help window: shows the HTML help document that ships with Quorvel,
// at its contents or at the topic of a help context number. A missing
// document is reported in the window itself.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    void showContents();
    // The topic of a help context: 9100 Templates page, 9200 Options page,
    // 9300 Editor page, 1 OK button, 2 Help button. Other numbers show the
    // contents.
    void showContext(int contextNumber);

    QTextBrowser *browser() const { return m_browser; }

    // The anchor of a context number's topic in the document; empty when the
    // number has none.
    static QString anchorFor(int contextNumber);
    // Where the document is looked for, in order: the current folder, its
    // help/ folder (a folder seeded from the shipped data), and the installed
    // share/quorvel folder next to the program.
    static QStringList documentCandidates();
    // The first candidate that exists, or empty.
    static QString findDocument();

private:
    void showAt(const QString &anchor);
    void reportMissing();

    QTextBrowser *m_browser;
};
