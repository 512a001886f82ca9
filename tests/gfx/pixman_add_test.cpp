// The saturating add against pixman's ADD on a8r8g8b8, which is bit-identical by definition.
#ifdef QUENMARA_HAVE_PIXMAN
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstring>

#include "gfx/wsurface16.h"
#include "support/random_buffers.h"

TEST(PixmanOracle, CopyAddsEqualsPixmanAdd) {
    for (int w : {1, 5, 64, 67}) {
        const int h = 9;
        wSurface32 dst(w, h), src(w, h);
        auto d = EdgyPixels(size_t(w) * h, uint32_t(w)), s = EdgyPixels(size_t(w) * h, uint32_t(w + 100));
        // The vectors keep their own copies of the inputs, because pixman later writes its result
        // into d in place, over dst's starting pixels.
        std::memcpy(dst.bits, d.data(), d.size() * 4);
        std::memcpy(src.bits, s.data(), s.size() * 4);
        dst.CopyAdds(src, 0, 0);

        // The stride of w * 4 bytes matches the vectors' tightly packed rows; pixman draws
        // straight into d's memory.
        pixman_image_t* pd = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, reinterpret_cast<uint32_t*>(d.data()), w * 4);
        pixman_image_t* ps = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, reinterpret_cast<uint32_t*>(s.data()), w * 4);
        // ADD with no mask over the full w x h area saturates each of the four bytes separately.
        pixman_image_composite32(PIXMAN_OP_ADD, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(pd);
        pixman_image_unref(ps);
        EXPECT_EQ(std::memcmp(dst.bits, d.data(), d.size() * 4), 0) << "width " << w;
    }
}
#endif
