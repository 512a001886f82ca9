#include <gtest/gtest.h>

#include "script/wgestionevent.h"

TEST(GestionEvent, HolderStartsEmptyAndIsNotMadeWithoutMusic) {
    EXPECT_EQ(gestionevent, nullptr);   // only a playing demo creates it
    wGestionEvent holder(true);
    EXPECT_EQ(holder.syncs.head, nullptr);
    EXPECT_EQ(holder.effets.head, nullptr);
    EXPECT_EQ(holder.effetsFinis.head, nullptr);
    holder.Run();
    holder.MidasCallBack(1, 2, 3);
    EXPECT_EQ(holder.syncs.head, nullptr);   // nothing collects sync bytes
}
