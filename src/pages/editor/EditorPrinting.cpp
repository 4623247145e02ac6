#include "pages/editor/EditorPage.h"

#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "core/text/TextFile.h"
#include "pages/editor/EditorTextEdit.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

// Printing the editor's lines: plain text in the editor's font, without
// header, footer or page number.

namespace {

constexpr qreal PrintMarginMm = 15;

[[noreturn]] void failToPrint(const QPrinter &printer, const QString &problem)
{
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw FileError(QStringLiteral("Cannot print to \"%1\": %2").arg(target, problem).toStdString());
}

// Each line from the top of the first page; a line wider than the page goes
// on in the next printed line, and a full page is followed by a new one.
void printLines(QPrinter &printer, const QStringList &lines, const QFont &font, const QColor &colour)
{
    QPainter painter;
    if (!painter.begin(&printer))
        failToPrint(printer, QStringLiteral("the printer could not be started."));
    const QFont printFont(font, &printer);
    painter.setFont(printFont);
    painter.setPen(colour);
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    qreal y = 0;
    for (const QString &line : lines) {
        QTextLayout layout(line, printFont, &printer);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine printed = layout.createLine(); printed.isValid(); printed = layout.createLine()) {
            printed.setLineWidth(pageWidth);
            printed.setPosition(QPointF(0, height));
            height += printed.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine printed = layout.lineAt(i);
            if (y > 0 && y + printed.height() > pageHeight) {
                if (!printer.newPage())
                    failToPrint(printer, QStringLiteral("a new page could not be started."));
                y = 0;
            }
            printed.draw(&painter, QPointF(0, y - printed.y()));
            y += printed.height();
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        failToPrint(printer, QStringLiteral("the print job could not be finished."));
}

} // namespace

QPrinter &EditorPage::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Clear of the edge that printers cannot reach; a printer that needs
        // more keeps its own minimum.
        m_printer->setPageMargins(QMarginsF(PrintMarginMm, PrintMarginMm, PrintMarginMm, PrintMarginMm),
                                  QPageLayout::Millimeter);
    }
    return *m_printer;
}

void EditorPage::print()
{
    if (!dialogs().choosePrinter(printer()))
        return;
    const QString text = documentText();
    // An empty editor has no lines: the job starts and ends without text.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QChar::ParagraphSeparator);
    printLines(printer(), lines, m_editorText->font(), m_editorText->palette().color(QPalette::Text));
}

void EditorPage::setUpPrinter()
{
    dialogs().setUpPrinter(printer());
}
