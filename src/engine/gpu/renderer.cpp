// The renderer's public face: creation, and the calls that hand their work
// to the state of each concern (state.hpp names the files).

#include <algorithm>
#include <cstring>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted in this file because destroying the unique_ptr needs the full definition of State,
// which state.hpp provides.
Renderer::~Renderer() = default;

// Each step builds on the one before, so the order is fixed. A failure in the first three returns
// its message, and the partly opened State is destroyed with `s`.
Result<std::unique_ptr<Renderer>, std::string> Renderer::create(RendererOptions options) {
    auto s = std::make_unique<State>();
    s->options = std::move(options);
    if (auto opened = s->open_instance(); !opened) return Err{opened.error()};
    if (auto chosen = s->choose_device(); !chosen) return Err{chosen.error()};
    if (auto made = s->open_device(); !made) return Err{made.error()};
    s->make_frame_slots();
    s->make_layouts_and_modules();

    const uint8_t white_px[4] = {255, 255, 255, 255};
    // Alpha is 0 as well, so this texel is transparent black.
    const uint8_t black_px[4] = {0, 0, 0, 0};
    // `s` is empty after this move, hence `state_` from here on. The Renderer has to exist first
    // because the two images are made through its own public call.
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(s)));
    renderer->state_->white = renderer->create_image_from_pixels({1, 1}, Format::Rgba8Unorm, SamplerDesc{}, white_px);
    renderer->state_->black = renderer->create_image_from_pixels({1, 1}, Format::Rgba8Unorm, SamplerDesc{}, black_px);
    // With a window, its size is known before the first frame is extracted.
    if (renderer->state_->surface) renderer->state_->create_swapchain();
    return renderer;
}

std::string Renderer::device_name() const { return state_->props.deviceName; }
bool Renderer::device_is_cpu() const { return state_->props.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU; }
uint32_t Renderer::validation_errors() const { return state_->validation.errors; }
const std::vector<std::string>& Renderer::validation_messages() const { return state_->validation.messages; }

MeshId Renderer::create_mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
    MeshRec m;
    // Vulkan refuses a buffer of size zero, so an empty mesh still gets 16 bytes; its index count
    // stays 0.
    m.vertices = state_->make_buffer(std::max<size_t>(vertices.size_bytes(), 16), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, true);
    m.indices = state_->make_buffer(std::max<size_t>(indices.size_bytes(), 16), VK_BUFFER_USAGE_INDEX_BUFFER_BIT, true);
    if (!vertices.empty()) std::memcpy(m.vertices.mapped, vertices.data(), vertices.size_bytes());
    if (!indices.empty()) std::memcpy(m.indices.mapped, indices.data(), indices.size_bytes());
    // An index reads whichever vertex it names, so it must lie below the vertex count: with four
    // vertices, 3 passes and 4 fails the check.
    for (uint32_t i : indices) KESTROVA_CHECK(i < vertices.size(), "mesh index out of range");
    m.index_count = uint32_t(indices.size());
    state_->meshes.push_back(m);
    // The id is the size after the push, so the first mesh is 1 and 0 never names one.
    return MeshId{uint32_t(state_->meshes.size())};
}

// The checks that can return an error all come before the first Vulkan object is made, so a
// refused type leaves nothing to destroy.
Result<MaterialTypeId, std::string> Renderer::register_material_type(const MaterialTypeDesc& desc) {
    // SPIR-V is a stream of four-byte words that opens with a five-word header, hence at least 20
    // bytes and a multiple of 4: 24 passes, 22 does not.
    if (desc.fragment_spirv.size() < 20 || desc.fragment_spirv.size() % 4 != 0)
        return Err{fmt::format("material {}: the fragment stage is not SPIR-V", desc.name)};
    // Vulkan guarantees just four bound sets, numbered 0 to 3.
    if (desc.group > 3) return Err{fmt::format("material {}: bind group {} is out of range", desc.name, desc.group)};
    State& s = *state_;
    MaterialTypeRec t;
    t.desc = desc;
    // The bytes are copied into the record, and its `desc` is then set from that copy and not from
    // what the caller passed.
    t.spirv.assign(desc.fragment_spirv.begin(), desc.fragment_spirv.end());
    t.desc.fragment_spirv = t.spirv;
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const MaterialBinding& b : desc.bindings) {
        // Applies to uniform bindings too, though they use no texture, so their slot must also be
        // in range.
        if (b.slot >= kMaterialTextures) return Err{fmt::format("material {}: texture slot {} is out of range", desc.name, b.slot)};
        VkDescriptorSetLayoutBinding lb{};
        lb.binding = b.binding;
        lb.descriptorCount = 1;
        lb.stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        switch (b.kind) {
            case BindingKind::Uniform: lb.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC; break;
            case BindingKind::Texture: lb.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE; break;
            case BindingKind::Sampler: lb.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER; break;
            case BindingKind::TextureSampler: lb.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER; break;
        }
        bindings.push_back(lb);
    }
    t.fragment = s.make_module(t.spirv);
    VkDescriptorSetLayoutCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    ci.bindingCount = uint32_t(bindings.size());
    ci.pBindings = bindings.data();
    KESTROVA_VK(vkCreateDescriptorSetLayout(s.device, &ci, nullptr, &t.set_layout));
    // A set's index is its place in this array, so the groups below the material's are filled with
    // the empty layout: group 2 gives empty, empty, `set_layout`.
    std::vector<VkDescriptorSetLayout> layouts(desc.group + 1, s.empty_layout);
    layouts[desc.group] = t.set_layout;
    // Must cover the push constants `mesh_vert` declares, as material_pipeline pairs that shader
    // with this layout; 64 bytes is within the 128 that Vulkan guarantees.
    VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT, 0, 64};
    VkPipelineLayoutCreateInfo pci{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pci.setLayoutCount = uint32_t(layouts.size());
    pci.pSetLayouts = layouts.data();
    pci.pushConstantRangeCount = 1;
    pci.pPushConstantRanges = &range;
    KESTROVA_VK(vkCreatePipelineLayout(s.device, &pci, nullptr, &t.layout));
    s.material_types.push_back(std::move(t));
    return MaterialTypeId{uint32_t(s.material_types.size())};
}

// Makes no descriptor set yet: material_set does so when the material is first asked for one,
// which is also when dead textures are replaced.
MaterialId Renderer::create_material(MaterialTypeId type, std::span<const uint8_t> uniform,
                                     MaterialTextures textures) {
    KESTROVA_CHECK(type.value > 0 && type.value <= state_->material_types.size(), "unknown material type");
    const MaterialTypeRec& t = state_->material_types[type.value - 1];
    KESTROVA_CHECK(uniform.size() == t.desc.uniform_size, "uniform block size does not match its material type");
    MaterialRec m;
    m.type = type;
    m.uniform.assign(uniform.begin(), uniform.end());
    // A type without uniforms still gets 16 zero bytes, the same minimum as the buffer range
    // material_set writes.
    if (m.uniform.empty()) m.uniform.resize(16);
    m.textures = textures;
    state_->materials.push_back(std::move(m));
    return MaterialId{uint32_t(state_->materials.size())};
}

void Renderer::set_material_uniform(MaterialId id, std::span<const uint8_t> uniform) {
    KESTROVA_CHECK(id.value > 0 && id.value <= state_->materials.size(), "unknown material");
    MaterialRec& m = state_->materials[id.value - 1];
    // Equal sizes keep the copy below within `m.uniform`; for a type without uniforms it copies
    // nothing and the 16 zero bytes stay.
    KESTROVA_CHECK(uniform.size() == state_->material_types[m.type.value - 1].desc.uniform_size,
                   "uniform block size does not match its material type");
    // The descriptor set stays valid, since it refers to the shared uniform buffer and not to
    // these bytes.
    std::copy(uniform.begin(), uniform.end(), m.uniform.begin());
}

void Renderer::set_material_texture(MaterialId id, uint32_t slot, ImageId image) {
    KESTROVA_CHECK(id.value > 0 && id.value <= state_->materials.size(), "unknown material");
    KESTROVA_CHECK(slot < kMaterialTextures, "texture slot out of range");
    // Storing the id is enough: material_set compares it with the textures its set was written
    // with, and makes a new set when they differ.
    state_->materials[id.value - 1].textures[slot] = image;
}

// With a window, `create` has already made the swapchain, so this can be asked before the first
// render.
Extent Renderer::window_size() const { return state_->swap_extent; }

bool Renderer::render(const FrameDesc& frame) { return state_->render(frame); }

void Renderer::wait_idle() { state_->wait_all(); }
const FrameStats& Renderer::last_frame_stats() const { return state_->stats; }

}  // namespace kestrova::engine::gpu
