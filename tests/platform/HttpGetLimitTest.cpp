#include "support/GameTest.h"

#include "platform/net/HttpGet.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <optional>
#include <ostream>

namespace {

// Answers every request with `bodyBytes` bytes, announcing the length or,
// without it, ending the body by closing the connection, as a server that
// streams does; counts what it has handed to the socket.
class StreamingServer : public QObject {
public:
    StreamingServer(qint64 bodyBytes, bool announceLength)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this, bodyBytes, announceLength] {
            QTcpSocket* socket = server_.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, bodyBytes, announceLength] {
                socket->readAll();
                QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
                if (announceLength)
                    head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
                socket->write(head + "\r\n" + QByteArray(bodyBytes, 'a'));
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) { written += bytes; });
        });
    }

    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/document").arg(server_.serverPort())); }

    qint64 written = 0;

private:
    QTcpServer server_;
};

struct LimitCase {
    const char* what;
    qint64 bodyBytes;
    bool announceLength;
    bool refused;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.what;
}

class HttpGetLimitTest : public GameTest, public testing::WithParamInterface<LimitCase> {};

// A body over the limit is refused as it arrives, whether or not its length
// was announced: the completion has no body, and the server was not yet
// through sending when it came.
TEST_P(HttpGetLimitTest, ABodyOverTheLimitIsRefusedWhileItArrives)
{
    const LimitCase& c = GetParam();
    constexpr qint64 kLimit = 1 << 20;
    StreamingServer server(c.bodyBytes, c.announceLength);
    std::optional<HttpResponse> response;
    qint64 writtenAtCompletion = -1;
    HttpGet::SendLimited(server.Url(), 5, kLimit, [&](const HttpResponse& r) {
        response = r;
        writtenAtCompletion = server.written;
    });
    ASSERT_TRUE(WaitFor([&] { return response.has_value(); }));

    EXPECT_EQ(response->tooLarge, c.refused);
    EXPECT_EQ(response->IsSuccess(), !c.refused) << response->error.toStdString();
    if (c.refused) {
        EXPECT_TRUE(response->body.isEmpty());
        EXPECT_LT(writtenAtCompletion, c.bodyBytes);
        EXPECT_TRUE(response->error.startsWith(QStringLiteral("Response larger than 1048576 bytes")))
            << response->error.toStdString();
    } else {
        EXPECT_EQ(response->body.size(), c.bodyBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(HttpGet, HttpGetLimitTest,
    testing::Values(LimitCase{"AnnouncedOverTheLimit", 32 << 20, true, true},
        LimitCase{"StreamedOverTheLimit", 32 << 20, false, true},
        LimitCase{"AnnouncedAtTheLimit", 1 << 20, true, false}, LimitCase{"StreamedAtTheLimit", 1 << 20, false, false}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.what); });

} // namespace
