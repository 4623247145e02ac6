// A paste target for the Wayland tests: a Qt text field in a window with the
// title given, which writes what it holds to OUTPUT after every change, and
// OUTPUT.ready once its window is shown.
//
// Usage: qt_target TITLE OUTPUT

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString output = QString::fromLocal8Bit(argv[2]);
    QPlainTextEdit field;
    field.setWindowTitle(QString::fromUtf8(argv[1]));
    field.resize(400, 300);
    QObject::connect(&field, &QPlainTextEdit::textChanged, [&field, &output] {
        QFile file(output);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(field.toPlainText().toUtf8());
    });
    field.show();
    QTimer::singleShot(0, [&output] {
        QFile ready(output + QStringLiteral(".ready"));
        ready.open(QIODevice::WriteOnly);
    });
    return app.exec();
}
