#pragma once
// One headless renderer under the validation layers for every GPU test of
// the binary; each test fails on any validation error raised while it ran.

#include <gtest/gtest.h>

#include <memory>

#include "engine/gpu/renderer.hpp"

namespace kestrova::engine::gpu::testing {

// Shared, so a test can hand the program's modules a hold on it.
inline const std::shared_ptr<Renderer>& shared_renderer_ptr() {
    static const std::shared_ptr<Renderer> renderer = [] {
        RendererOptions options;
        options.validation = true;
        auto r = Renderer::create(std::move(options));
        KESTROVA_CHECK(r.has_value(), "a headless renderer under validation starts");
        return std::shared_ptr<Renderer>(std::move(r).value());
    }();
    return renderer;
}
inline Renderer& shared_renderer() { return *shared_renderer_ptr(); }

class GpuTest : public ::testing::Test {
protected:
    void SetUp() override { errors_before_ = gpu().validation_errors(); }
    void TearDown() override {
        gpu().wait_idle();
        EXPECT_EQ(gpu().validation_errors(), errors_before_) << "validation errors were raised";
    }
    static Renderer& gpu() { return shared_renderer(); }

    // A pass that maps world units 1:1 onto a target's pixels, origin at its centre.
    static CameraPass& pixel_pass(FrameDesc& frame, ImageId target, Extent size) {
        CameraPass& pass = frame.add_pass();
        pass.target = Target{target};
        pass.area[0] = -float(size.width) / 2;
        pass.area[1] = -float(size.height) / 2;
        pass.area[2] = float(size.width) / 2;
        pass.area[3] = float(size.height) / 2;
        return pass;
    }

private:
    uint32_t errors_before_ = 0;
};

// An axis-aligned sprite: centre, size, tint, whole texture.
inline DrawItem sprite_at(ImageId image, float cx, float cy, float w, float h, Color tint, float z) {
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.image = image;
    d.sprite.axes[0] = w;
    d.sprite.axes[1] = 0;
    d.sprite.axes[2] = 0;
    d.sprite.axes[3] = h;
    d.sprite.origin[0] = cx - w / 2;
    d.sprite.origin[1] = cy - h / 2;
    d.sprite.origin[2] = z;
    d.sprite.color[0] = tint.r;
    d.sprite.color[1] = tint.g;
    d.sprite.color[2] = tint.b;
    d.sprite.color[3] = tint.a;
    return d;
}

}  // namespace kestrova::engine::gpu::testing
