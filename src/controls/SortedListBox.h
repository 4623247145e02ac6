#pragma once

#include <QListWidget>

// A list box that keeps its items sorted without regard to letter case, with
// a fixed tie-break whatever the locale. clicked(), keyDown() and keyUp()
// mirror the list box events the catalogue handlers are bound to.
class SortedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SortedListBox(QWidget *parent = nullptr);

    // Inserts the text at its sorted place and returns that position.
    int addSorted(const QString &text);
    QString itemText(int index) const;
    int ItemIndex() const;
    void setItemIndex(int index);

signals:
    void click();
    void keyDown(int key);
    void keyUp(int key);
};
