// The accessibility tree of this test program as any tool that walks it reads it: the
// nodes tests/support/atspi-walk prints through AT-SPI, read while the event loop runs
// (the program answers the walker's questions from it).
#pragma once

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

namespace drobinek::test {

struct AccessibleNode {
    int depth = 0;  // below the application: its windows are at 1
    std::string role, name, description, text;
};

// The whole tree, parents before their children; empty (and `error` set) on failure.
inline std::vector<AccessibleNode> WalkTree(const QString& walker, std::string* error) {
    std::vector<AccessibleNode> nodes;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {walker, QString::number(QCoreApplication::applicationPid())});
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000)) {
        p.kill();
        p.waitForFinished(5000);
        *error = "the walker did not end";
        return nodes;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "the walker failed: " + p.readAllStandardError().toStdString();
        return nodes;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        nodes.push_back({o.value(QStringLiteral("depth")).toInt(), o.value(QStringLiteral("role")).toString().toStdString(),
                         o.value(QStringLiteral("name")).toString().toStdString(),
                         o.value(QStringLiteral("description")).toString().toStdString(),
                         o.value(QStringLiteral("text")).toString().toStdString()});
    }
    return nodes;
}

}  // namespace drobinek::test
