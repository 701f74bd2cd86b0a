#pragma once

// Small helpers the window tests share: the test's program folder (where
// config.xml and Data/ land), file contents, and named children.

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QString>
#include <QtTest>

inline QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

inline QString dataDir()
{
    return programDir() + QStringLiteral("/Data");
}

inline QString configPath()
{
    return programDir() + QStringLiteral("/config.xml");
}

/// The file's bytes; "<missing>" when it cannot be read, so that a missing
/// file never compares equal to an expected content, not even an empty one.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// The configuration a first start creates (the program's built-in copy).
inline QByteArray builtInConfig()
{
    return readAll(QStringLiteral(":/file/config/config.xml"));
}

/// Puts the built-in configuration in the program folder, as a first start
/// does (owner read and write only).
inline void restoreDefaultConfig()
{
    QFile::remove(configPath());
    QVERIFY(QFile::copy(QStringLiteral(":/file/config/config.xml"), configPath()));
    QFile::setPermissions(configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

/// The child named name; a test cannot go on without it.
template<typename T> T *child(const QObject *parent, const char *name)
{
    T *c = parent->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

template<typename T> T *child(const QObject &parent, const char *name)
{
    return child<T>(&parent, name);
}
