#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the user's data folder (XDG_DATA_HOME) and the settings store at a fresh temporary
// folder for the life of the object, so a test never reads or writes the real user's files.
class ScratchUserFolders {
public:
    ScratchUserFolders();
    ~ScratchUserFolders();
    ScratchUserFolders(const ScratchUserFolders&) = delete;
    ScratchUserFolders& operator=(const ScratchUserFolders&) = delete;

    [[nodiscard]] QString root() const { return dir_.path(); }
    [[nodiscard]] QString dataHome() const { return dir_.path() + QStringLiteral("/data"); }
    [[nodiscard]] QString configHome() const { return dir_.path() + QStringLiteral("/config"); }

private:
    QTemporaryDir dir_;
    QByteArray previousDataHome_;
    bool hadDataHome_ = false;
};
