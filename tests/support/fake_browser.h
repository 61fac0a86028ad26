// A fake xdg-open for the about box's tests: a temporary folder put first on PATH for
// the life of the object, holding a script that records each start.  A start appends
// each of its arguments as a line "arg:<argument>" to a log and then the line "end";
// a call is read only once its "end" is there, so a reader never takes a call that is
// still being written for the whole of it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace drobinek::test {

class FakeBrowser {
public:
    // `record`: the recording script is there from the start (else no xdg-open until
    // Write puts one there).
    explicit FakeBrowser(bool record = true) : oldPath_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + oldPath_);
        if (record) Record();
    }
    ~FakeBrowser() { qputenv("PATH", oldPath_); }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    bool Valid() const { return dir_.isValid(); }
    // The folder on PATH (the script is "xdg-open" in it).
    QString Dir() const { return dir_.path(); }
    QString LogPath() const { return dir_.filePath(QStringLiteral("calls.log")); }

    // Puts the recording script in the place of xdg-open.
    bool Record() {
        const QByteArray log = QFile::encodeName(LogPath());
        return Write("#!/bin/sh\nfor a in \"$@\"; do printf 'arg:%s\\n' \"$a\"; done >> '" + log + "'\necho end >> '" +
                     log + "'\n");
    }
    // Puts another script in the place of xdg-open (one that fails, for instance).
    bool Write(const QByteArray& body) {
        QFile script(dir_.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly) || script.write(body) != body.size()) return false;
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // PATH holds nothing but the folder.
    void OnlyOnPath() const { qputenv("PATH", QFile::encodeName(dir_.path())); }

    // The calls whose recording has ended, each a list of its arguments.
    QList<QStringList> Calls() const {
        QFile log(LogPath());
        QList<QStringList> calls;
        if (!log.open(QIODevice::ReadOnly)) return calls;
        QStringList current;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line == QLatin1String("end")) {
                calls << current;
                current.clear();
            } else {
                current << line.mid(4);
            }
        }
        return calls;
    }
    // Waits (at most 10 s) until `count` calls have ended, then 300 ms more for a
    // further, unwanted start to show up; the calls.
    QList<QStringList> WaitForCalls(int count) const {
        if (count > 0) (void)QTest::qWaitFor([&] { return Calls().size() >= count; }, 10000);
        QTest::qWait(300);
        return Calls();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

}  // namespace drobinek::test
