#pragma once

#include <QWidget>

class PickerModel;
class QLabel;
class QLineEdit;
class QListView;

// The quick picker's small window: a search field over the list of matching
// entries and a line for what happened. The keys stay in the search field:
// Up, Down, Page Up and Page Down move in the list, Enter pastes the chosen
// entry, Shift+Enter copies it, Esc closes.
class PickerWindow : public QWidget {
    Q_OBJECT
public:
    explicit PickerWindow(PickerModel *model, QWidget *parent = nullptr);

    // An empty search over the whole list, the first entry chosen.
    void reset();
    // Places the window in the middle of the screen that holds the mouse
    // pointer, where the user is looking; the window manager's own placement
    // may put a new window partly off the screen.
    void centreOnPointerScreen();
    void setCaptions(const QString &title, const QString &searchHint, const QString &keysHint);
    // What happened, shown under the list; empty hides the line.
    void setStatus(const QString &text);
    QString status() const;
    // The chosen row of the list; -1 when the list is empty.
    int chosenRow() const;

signals:
    void pasteChosen(int row);
    void copyChosen(int row);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void search(const QString &text);
    void moveChoice(int steps);

    PickerModel *m_model;
    QLineEdit *m_search;
    QListView *m_list;
    QLabel *m_keys;
    QLabel *m_status;
};
