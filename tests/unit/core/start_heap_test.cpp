/*
 * Checks the lookup of the memory mapping that holds an address, and the handing over of a heap
 * prepared for a later thread. The lookup tests run on the fixed text `kMaps` instead of the live
 * process, so addresses and expected bounds can be written as constants. Each table row gives an
 * address, the bounds of its mapping and whether it counts as private anonymous memory. The
 * handover test uses real threads and the real allocator.
 */
#include "core/platform/start_heap.h"

#include <QTest>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

// Memory of several kinds, as /proc/self/maps lists it, and a line that is not a mapping.
constexpr std::string_view kMaps =
    "55a39dfea000-55a39f03c000 rw-p 00000000 00:00 0                          [heap]\n"
    "7f57d8000000-7f57d9000000 rw-p 00000000 00:00 0 \n"
    "7f57d9000000-7f57dc000000 ---p 00000000 00:00 0 \n"
    "7f57e9668000-7f57e96f5000 r--p 00000000 08:01 1835127                    /usr/lib/libQt6Quick.so.6.4.2\n"
    "7f57e96f5000-7f57e9700000 rw-p 0008d000 08:01 1835127                    /usr/lib/libQt6Quick.so.6.4.2\n"
    "7f57ea000000-7f57ea400000 rw-s 00000000 00:01 2051                       /memfd:JSGCHeap:QtQml (deleted)\n"
    "7f57ea7fe000-7f57eaffe000 rw-p 00000000 00:00 0\n"
    "not a mapping\n"
    "7ffc4ef8c000-7ffc4efad000 rw-p 00000000 00:00 0                          [stack]";

}  // namespace

class StartHeapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Huge pages are asked for only in a thread's own heap: private memory backed by no file, never the
    // main heap, a library's data, shared memory or a stack.
    void findsTheMappingOfAnAddress_data()
    {
        QTest::addColumn<quintptr>("address");
        QTest::addColumn<quintptr>("start");
        QTest::addColumn<quintptr>("end");
        QTest::addColumn<bool>("privateAnonymous");
        QTest::newRow("a thread's heap") << quintptr(0x7f57d8000010) << quintptr(0x7f57d8000000)
                                         << quintptr(0x7f57d9000000) << true;
        // Ends are exclusive: 0x7f57d8ffffff is the last address below 0x7f57d9000000, which
        // already belongs to the next line.
        QTest::newRow("its last byte") << quintptr(0x7f57d8ffffff) << quintptr(0x7f57d8000000)
                                       << quintptr(0x7f57d9000000) << true;
        // This line of `kMaps` ends right after the inode, so an empty path must be recognised
        // without any padding behind it.
        QTest::newRow("no trailing spaces") << quintptr(0x7f57ea800000) << quintptr(0x7f57ea7fe000)
                                            << quintptr(0x7f57eaffe000) << true;
        QTest::newRow("reserved, not writable") << quintptr(0x7f57d9000000) << quintptr(0x7f57d9000000)
                                                << quintptr(0x7f57dc000000) << false;
        // Private, writable and without a file, like a thread's heap; only the `[heap]` name sets
        // it apart.
        QTest::newRow("the main heap") << quintptr(0x55a39e000000) << quintptr(0x55a39dfea000)
                                       << quintptr(0x55a39f03c000) << false;
        QTest::newRow("a library's data") << quintptr(0x7f57e96f6000) << quintptr(0x7f57e96f5000)
                                          << quintptr(0x7f57e9700000) << false;
        QTest::newRow("shared memory") << quintptr(0x7f57ea000000) << quintptr(0x7f57ea000000)
                                       << quintptr(0x7f57ea400000) << false;
        // Found only if the search gets past the line that is not a mapping and reads a last line
        // without a newline.
        QTest::newRow("the stack, last line") << quintptr(0x7ffc4efac000) << quintptr(0x7ffc4ef8c000)
                                              << quintptr(0x7ffc4efad000) << false;
    }
    void findsTheMappingOfAnAddress()
    {
        QFETCH(quintptr, address);
        QFETCH(quintptr, start);
        QFETCH(quintptr, end);
        QFETCH(bool, privateAnonymous);
        const std::optional<desktop::MemoryMapping> mapping = desktop::mappingHolding(kMaps, address);
        // QVERIFY leaves the slot on failure, so the lines below never dereference an empty
        // optional.
        QVERIFY(mapping);
        QCOMPARE(quintptr(mapping->start), start);
        QCOMPARE(quintptr(mapping->end), end);
        QCOMPARE(mapping->privateAnonymous, privateAnonymous);
    }

    void noMappingOutsideAll()
    {
        // In order: below every mapping, one byte before the thread's heap, the exclusive end of
        // the reserved range with a gap behind it, the stack's end, and the highest address.
        for (const quintptr address : {quintptr(0), quintptr(0x7f57d7ffffff), quintptr(0x7f57dc000000),
                                       quintptr(0x7ffc4efad000), ~quintptr(0)})
            QVERIFY(!desktop::mappingHolding(kMaps, address));
        QVERIFY(!desktop::mappingHolding({}, 0x1000));
    }

    // The preparing thread ends whether or not the heap was handed over, and handing over twice is
    // harmless; the threads made next allocate as usual.
    void handsOverOnceAndEnds()
    {
        {
            // Destroyed without `handOver()`; the test gets further only if the destructor
            // returns.
            desktop::ThreadHeapHandover kept(std::size_t(4) << 20);
        }
        desktop::ThreadHeapHandover handover(std::size_t(4) << 20);
        handover.handOver();
        handover.handOver();
        void* block = nullptr;
        std::thread next([&block] { block = std::malloc(64 * 1024); });
        // The join must come before `block` is read, as the other thread writes it through a
        // reference.
        next.join();
        QVERIFY(block);
        // Freed by a different thread than the one that allocated it, which malloc permits even
        // after that thread has ended.
        std::free(block);
    }
};

QTEST_APPLESS_MAIN(StartHeapTest)
#include "start_heap_test.moc"
