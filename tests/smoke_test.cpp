/*
 * Checks that registering all items on a fresh kernel yields the expected item count.
 */
#include "support.h"

TEST(Smoke, RegistersEveryItem) {
  support::Kernel k;
  k.RegisterAll();
  EXPECT_EQ(k.env().Items().size(), 673u);
}
