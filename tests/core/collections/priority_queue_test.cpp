/*
 * Lower numbers leave the queue first and equal ones in order of arrival, even after one of them
 * is removed; peeking into an empty queue throws.
 */
#include "core/collections/priority_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace Mevo {
namespace {

TEST(PriorityQueue, KeepsEqualPrioritiesInOrderThroughRemovals) {
    PriorityQueue<char> queue;
    for (const char item : {'b', 'x', 'c', 'd'}) queue.Enqueue(item, 2);
    queue.Enqueue('a', 1);
    EXPECT_TRUE(queue.Remove('x'));
    EXPECT_FALSE(queue.Remove('x'));

    std::string order;
    while (!queue.IsEmpty()) order += queue.Dequeue();
    EXPECT_EQ(order, "abcd");
    EXPECT_THROW(queue.Peek(), std::logic_error);
}

} // namespace
} // namespace Mevo
