/*
 * Asks sway for its state through swaymsg and turns the JSON tree into a flat list of windows.
 * Nothing is cached: focusedTitle and swayWindows fetch the tree anew on each call, so they can be
 * polled for changes.
 */
#include "SwayTree.h"

#include "support/DesktopTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The windows are the nodes with a client, below outputs, workspaces and
// containers.
void collectWindows(const QJsonObject &node, QList<SwayWindow> &windows)
{
    if (node.contains(QStringLiteral("pid")))
        windows.append({node.value(QStringLiteral("name")).toString(), node.value(QStringLiteral("app_id")).toString(),
                        node.value(QStringLiteral("pid")).toInteger(), node.value(QStringLiteral("focused")).toBool()});
    // Tiled and floating children sit in separate arrays. A missing array reads as empty, which
    // ends the recursion at the leaves.
    for (const QString &children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
        for (const QJsonValue &child : node.value(children).toArray())
            collectWindows(child.toObject(), windows);
    }
}

} // namespace

void swaymsg(const QStringList &command)
{
    bool ok = false;
    const QString answer = runTool(QStringLiteral("swaymsg"), command, &ok);
    // A failed command marks the test as failed but lets it continue.
    EXPECT_TRUE(ok) << "swaymsg " << command.join(' ').toStdString() << ": " << answer.toStdString();
}

QList<SwayWindow> swayWindows()
{
    const QString tree = runTool(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    QList<SwayWindow> windows;
    // Output that is not a JSON object parses to an empty one and so gives an empty list.
    collectWindows(QJsonDocument::fromJson(tree.toUtf8()).object(), windows);
    return windows;
}

QString focusedTitle()
{
    for (const SwayWindow &window : swayWindows()) {
        if (window.focused)
            return window.title;
    }
    return QString();
}
