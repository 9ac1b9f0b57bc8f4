// Notification sockets: a full socket refuses without blocking, says when it drains, and reports its closing.
#include <gtest/gtest.h>

#include <future>

#include <unistd.h>

#include "platform/bluetooth/NotifySockets.h"

namespace velotrine {
namespace {

TEST(NotifySocketsTest, FullSocketsRefuseThenReportRoomAndClosing) {
    std::promise<void> writable;
    std::promise<std::uint64_t> closed;
    std::atomic<bool> wroteOnce{false};
    NotifySockets sockets([&] { if (!wroteOnce.exchange(true)) writable.set_value(); }, [&](std::uint64_t key) { closed.set_value(key); });
    auto opened = sockets.open();
    ASSERT_TRUE(opened);

    const std::vector<std::uint8_t> report{1, 2, 3, 4, 5};
    ASSERT_EQ(sockets.send(opened->key, report), NotifySockets::SendResult::sent);
    std::uint8_t packet[16];
    ASSERT_EQ(::read(opened->remote, packet, sizeof packet), 5);
    EXPECT_EQ(std::vector<std::uint8_t>(packet, packet + 5), report);

    int sent = 0;
    while (sockets.send(opened->key, report) == NotifySockets::SendResult::sent) ++sent;
    EXPECT_GT(sent, 0);
    EXPECT_EQ(sockets.send(opened->key, report), NotifySockets::SendResult::full);
    for (int i = 0; i < sent; ++i) ASSERT_EQ(::read(opened->remote, packet, sizeof packet), 5);
    // Generous limits only guard against a hang; both events follow at once.
    EXPECT_EQ(writable.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(sockets.send(opened->key, report), NotifySockets::SendResult::sent);

    ::close(opened->remote);
    auto closedKey = closed.get_future();
    ASSERT_EQ(closedKey.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(closedKey.get(), opened->key);
    EXPECT_EQ(sockets.send(opened->key, report), NotifySockets::SendResult::closed);
}

} // namespace
} // namespace velotrine
