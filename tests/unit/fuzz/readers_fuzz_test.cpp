// A mutation fuzz driver for everything that reads outside text: the JSON parser (whole and
// salvaging), the decoding of an answer, the server's error texts, the stored command queue, stored
// credentials, realtime frames and the records read from answers. It needs no extra toolchain: seeds are mutated by
// a fixed-seed generator for a bounded time (TAVRIN_FUZZ_SECONDS, 3 by default; TAVRIN_FUZZ_SEED to
// replay a run). A finding is a crash, an exception a reader does not document, or a value that
// does not survive writing and reading back.
#include "core/api/frappe_exception.h"
#include "core/api/http_response.h"
#include "core/api/transport_error.h"
#include "core/auth/auth_credentials.h"
#include "core/json/type_failure.h"
#include "core/outbox/stored_outbox.h"
#include "core/realtime/engine_io_packet.h"
#include "core/realtime/socket_io_packet.h"
#include "features/production/domain/start_production_result.h"
#include "features/auth/domain/provisioning_models.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

namespace readers_fuzz_test {

namespace {

// Plain literals, not raw strings: moc loses its place in raw strings that hold escaped quotes.
const char* const kSeeds[] = {
    "{\"message\":\"Logged In\",\"home_page\":\"/app\",\"full_name\":\"Әлия\"}",
    "{\"exc_type\":\"ValidationError\",\"_server_messages\":\"[\\\"{\\\\\\\"message\\\\\\\": \\\\\\\"<b>Qty</b> is short\\\\\\\", \\\\\\\"indicator\\\\\\\": \\\\\\\"red\\\\\\\"}\\\"]\",\"exception\":\"frappe.exceptions.ValidationError: x\"}",
    "{\"data\":[{\"name\":\"A\",\"qty\":5.0,\"n\":18446744073709551615},{\"name\":\"B\",\"when\":\"2026-03-01 10:20:30.123456\"}]}",
    "{\"version\":1,\"pending\":[{\"key\":\"mobile-1-2\",\"path\":\"a.b\",\"params\":{\"qty\":5.0,\"so\":\"SO-1\"}}],\"rejected\":[{\"command\":{\"key\":\"k\",\"path\":\"p\",\"params\":{}},\"reason\":null}]}",
    "{\"kind\":\"apiKey\",\"user\":\"u@x.kz\",\"apiKey\":\"k\",\"apiSecret\":\"s\"}",
    "{\"kind\":\"session\",\"user\":\"u@x.kz\",\"sid\":\"abc\"}",
    "{\"message\":{\"status\":\"blocked\",\"message\":\"No boards\",\"blocking_materials\":[{\"item_code\":\"MDF\",\"shortage_qty\":2.5}]}}",
    "{\"message\":{\"claimed\":false,\"site\":\"erp.example\",\"server_url\":\"https://erp.example\"}}",
    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
    "\"\\u0430\\ud83d\\ude00 \\\\ \\\" text\"",
    "-0.0",
    "1e308",
};

const char* const kTokens[] = {"{", "}", "[", "]", "\"", ":", ",", "\\u", "\\", "null", "true", "-", "1e999",
                               "0.", "\"version\":1", "\"pending\":", "\"message\":", "{\"a\":", "[[[[", "\xff",
                               "\xc3", "\xed\xa0\x80", "\x00"};

class Mutator {
public:
    explicit Mutator(quint32 seed) : m_random(seed) {}

    QByteArray next()
    {
        QByteArray text = seed();
        const int rounds = 1 + int(m_random.bounded(6));
        for (int i = 0; i < rounds; ++i)
            mutate(text);
        return text;
    }

private:
    QByteArray seed() { return QByteArray(kSeeds[m_random.bounded(int(std::size(kSeeds)))]); }

    qsizetype at(const QByteArray& text) { return text.isEmpty() ? 0 : qsizetype(m_random.bounded(int(text.size() + 1))); }

    void mutate(QByteArray& text)
    {
        switch (m_random.bounded(7)) {
        case 0:  // flip a byte
            if (!text.isEmpty())
                text[at(text) % text.size()] = char(m_random.bounded(256));
            break;
        case 1: {  // insert a token
            const char* token = kTokens[m_random.bounded(int(std::size(kTokens)))];
            text.insert(at(text), QByteArray(token, token[0] ? qsizetype(strlen(token)) : 1));
            break;
        }
        case 2: {  // delete a run
            const qsizetype from = at(text);
            text.remove(from, qsizetype(m_random.bounded(16)));
            break;
        }
        case 3: {  // repeat a run, which also nests deeper
            const qsizetype from = at(text);
            const QByteArray run = text.mid(from, qsizetype(m_random.bounded(12)));
            for (int n = int(m_random.bounded(64)); n > 0; --n)
                text.insert(from, run);
            break;
        }
        case 4:  // cut short
            text.truncate(at(text));
            break;
        case 5: {  // splice another seed in
            const QByteArray other = seed();
            text.insert(at(text), other.mid(at(other)));
            break;
        }
        default: {  // nest very deep
            // Now and then as deep as the answers that once overflowed the stack.
            const int depth = m_random.bounded(50) == 0 ? 100000 : int(m_random.bounded(2000));
            text = QByteArray(depth, '[') + text + QByteArray(depth, ']');
            break;
        }
        }
    }

    QRandomGenerator m_random;
};

// Runs a reader that may refuse its input only in the way it documents.
template <class F>
void allowing(F reader)
{
    try {
        reader();
    } catch (const TypeFailure&) {
    } catch (const OutboxFormatError&) {
    } catch (const ProvisioningFormatError&) {
    }
}

void readEverything(const QByteArray& text)
{
    const std::optional<Json> value = json::parse(text);
    const json::Salvaged salvaged = json::parseSalvaging(text);
    QVERIFY(salvaged.intact == value.has_value());
    if (value) {
        // What was read is written and read back unchanged (non-finite reals have no JSON form).
        const QByteArray written = json::dump(*value);
        if (!written.contains("Infinity") && !written.contains("NaN")) {
            const auto again = json::parse(written);
            QVERIFY2(again && json::dump(*again) == written, written.left(200).constData());
        }
        json::textForm(*value);
        for (const char* key : {"message", "data", "n", "qty", "when", "status", "version"}) {
            json::text(*value, key);
            json::number(*value, key);
            json::integer(*value, key);
            json::flag(*value, key, true);
            json::dateTime(*value, key);
            json::textList(*value, key);
        }
        json::payloadOf(*value);
        // A stored record of a known kind without its own members fails the read on purpose.
        if (value->is_object()) {
            try {
                AuthCredentials::fromJson(*value);
            } catch (const std::runtime_error& e) {
                QVERIFY2(QByteArray(e.what()).startsWith("stored credentials lack"), e.what());
            }
        }
        allowing([&] { StartProductionResult::fromJson(json::payloadOf(*value)); });
        allowing([&] { ProvisioningStatus::fromJson(json::payloadOf(*value)); });
        allowing([&] { ClaimResult::fromJson(json::payloadOf(*value)); });
    }
    const Json decoded = HttpResponse::decode(text);
    FrappeException::extractServerMessage(decoded);
    FrappeException::extractCode(decoded);
    HttpResponse response;
    response.statusCode = 400 + int(text.size() % 120);
    response.body = text;
    response.data = decoded;
    FrappeException::fromTransportError(TransportError(TransportError::Type::BadResponse, response));
    const QString stored = QString::fromUtf8(text);
    // Realtime frames: an event with the text as its payload, and the text as a whole frame.
    realtime::SocketIoPacket::parse(QStringLiteral("2/site,") + stored);
    realtime::SocketIoPacket::parse(stored);
    realtime::EngineIoPacket::parse(stored);
    realtime::EngineIoHandshake::parse(stored);
    allowing([&] { stored_outbox::decode(stored); });
    const stored_outbox::Salvaged outbox = stored_outbox::decodeSalvaging(stored);
    // What is kept of a stored queue is written and read back whole.
    const stored_outbox::Salvaged again = stored_outbox::decodeSalvaging(stored_outbox::encode(outbox.snapshot));
    QVERIFY(!again.damaged);
    QCOMPARE(again.snapshot.pending, outbox.snapshot.pending);
}

}  // namespace

class ReadersFuzzTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mutatedInputsFindNothing()
    {
        const int seconds = qEnvironmentVariableIsSet("TAVRIN_FUZZ_SECONDS")
                                ? qEnvironmentVariableIntValue("TAVRIN_FUZZ_SECONDS")
                                : 3;
        const quint32 seed = qEnvironmentVariableIsSet("TAVRIN_FUZZ_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("TAVRIN_FUZZ_SEED"))
                                 : QRandomGenerator::system()->generate();
        qInfo("fuzz seed %u (replay with TAVRIN_FUZZ_SEED=%u)", seed, seed);
        Mutator mutator(seed);
        for (const char* s : kSeeds) {
            readEverything(QByteArray(s));
            if (QTest::currentTestFailed())
                return;
        }
        QElapsedTimer clock;
        clock.start();
        qint64 runs = 0;
        while (clock.elapsed() < seconds * 1000LL) {
            const QByteArray input = mutator.next();
            readEverything(input);
            if (QTest::currentTestFailed()) {
                qWarning("input (hex): %s", input.left(400).toHex().constData());
                return;
            }
            ++runs;
        }
        qInfo("fuzz runs: %lld", runs);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ReadersFuzzTest)

}  // namespace readers_fuzz_test

#include "readers_fuzz_test.moc"
