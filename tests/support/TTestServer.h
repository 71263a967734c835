#pragma once
// Runs brisko-server for one test: a fresh data folder, a free loopback port,
// stopped when the object goes. The binary comes from $BRISKO_SERVER, which
// CTest sets for every test.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TTestServer
{
public:
    // Throws std::runtime_error when the service does not come up.
    explicit TTestServer(const QStringList& extraArgs = {});
    ~TTestServer();

    int Port() const { return FPort; }
    QString BaseUrl() const;   // http://127.0.0.1:PORT
    QString DataUrl() const;   // the data web service
    QString UploadUrl() const; // the file-upload web service
    QString DataDir() const { return Dir.path(); }
    // Everything the service printed so far (for failure messages).
    QString Output();

private:
    QTemporaryDir Dir;
    QProcess Process;
    QByteArray Printed;
    int FPort = 0;
};
