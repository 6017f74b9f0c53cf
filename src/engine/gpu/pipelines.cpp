// Pipelines: the engine's own for each target format (sprites, composition,
// bloom), and each material type's, with its descriptor set per instance.

#include <algorithm>
#include <vector>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

namespace {

// The vertex streams of a pipeline: sprites read one instance a quad, meshes
// their vertices, full-screen passes nothing.
struct VertexInput {
    // `state` is made to point at `binding` and `attrs` of the same object, so a filled
    // VertexInput must stay where it is: a copy's `state` would still point into the original.
    VkVertexInputBindingDescription binding{};
    VkVertexInputAttributeDescription attrs[4]{};
    VkPipelineVertexInputStateCreateInfo state{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
};

// Expects a freshly made `in`: for a full-screen kind only the topology is set, and the zero
// counts left by the initialisers tell Vulkan that no vertex buffer is read.
void describe_vertices(PipelineKind kind, VertexInput& in) {
    in.assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    if (kind == PipelineKind::Sprite) {
        in.binding = {0, sizeof(SpriteInstance), VK_VERTEX_INPUT_RATE_INSTANCE};
        // Four vec4s at byte offsets 0, 16, 32 and 48 feed shader locations 0 to 3, so the first
        // 64 bytes of SpriteInstance must keep that layout.
        for (uint32_t i = 0; i < 4; ++i) in.attrs[i] = {i, 0, VK_FORMAT_R32G32B32A32_SFLOAT, i * 16};
        in.state.vertexBindingDescriptionCount = 1;
        in.state.pVertexBindingDescriptions = &in.binding;
        in.state.vertexAttributeDescriptionCount = 4;
        in.state.pVertexAttributeDescriptions = in.attrs;
        // As a strip a quad takes four vertices, where a list would take six.
        in.assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    } else if (kind == PipelineKind::Mesh || kind == PipelineKind::MeshBlend) {
        in.binding = {0, sizeof(MeshVertex), VK_VERTEX_INPUT_RATE_VERTEX};
        // Two vec2s, at bytes 0 and 8 of a MeshVertex, feed locations 0 and 1; the offsets are
        // written out, so moving a member of that struct means changing them here.
        in.attrs[0] = {0, 0, VK_FORMAT_R32G32_SFLOAT, 0};
        in.attrs[1] = {1, 0, VK_FORMAT_R32G32_SFLOAT, 8};
        in.state.vertexBindingDescriptionCount = 1;
        in.state.pVertexBindingDescriptions = &in.binding;
        in.state.vertexAttributeDescriptionCount = 2;
        in.state.pVertexAttributeDescriptions = in.attrs;
    }
}

VkPipelineColorBlendAttachmentState blend_attachment(PipelineKind kind) {
    VkPipelineColorBlendAttachmentState att{};
    att.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    switch (kind) {
        case PipelineKind::Sprite:
        case PipelineKind::Over:
        case PipelineKind::MeshBlend:
            att.blendEnable = VK_TRUE;
            // The blend itself multiplies the source colour by its alpha, so it takes colour not
            // yet multiplied: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
            att.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
            att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
            att.colorBlendOp = VK_BLEND_OP_ADD;
            // Alpha is not scaled by itself: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, where SRC_ALPHA
            // as the factor would give only 0.5.
            att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
            att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
            att.alphaBlendOp = VK_BLEND_OP_ADD;
            break;
        case PipelineKind::AddWeighted:
            att.blendEnable = VK_TRUE;
            att.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
            // The target's colour is scaled by the blend constants, which are dynamic state set
            // while recording: with a constant of 0.5, a source of 0.2 on a target of 0.6 gives
            // 0.2 + 0.3 = 0.5.
            att.dstColorBlendFactor = VK_BLEND_FACTOR_CONSTANT_COLOR;
            att.colorBlendOp = VK_BLEND_OP_ADD;
            // Zero of the source and one of the target leaves the target's alpha as it was.
            att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
            att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
            att.alphaBlendOp = VK_BLEND_OP_ADD;
            break;
        // Opaque and Mesh keep the zeroed `blendEnable`, so the shader's output, alpha included,
        // replaces the target's texel.
        default: break;
    }
    return att;
}

}  // namespace

// Looks the format up and builds its whole set on the first request, so the first frame that draws
// to a new format pays for compiling the pipelines and later ones only for the search.
Pipelines& Renderer::State::pipelines_for(VkFormat format) {
    for (auto& p : pipelines)
        if (p.format == format) return p;
    Pipelines p{format};
    p.sprite = make_pipeline(format, texture_pipeline_layout, sprite_vert, sprite_frag, PipelineKind::Sprite);
    p.compose_opaque = make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Opaque);
    p.compose_over = make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Over);
    // The nine variants differ from the two above in the flag alone, which switches the same
    // compose shader through its specialisation constant.
    p.compose_opaque_nine =
        make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Opaque, true);
    p.compose_over_nine =
        make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Over, true);
    // Only a half-float target gets bloom pipelines; for another format these members keep their
    // defaults and must not be bound.
    if (format == VK_FORMAT_R16G16B16A16_SFLOAT) {
        p.bloom_down = make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_down_frag, PipelineKind::Opaque);
        p.bloom_up = make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_up_frag, PipelineKind::AddWeighted);
        // Shares its fragment shader with `bloom_up`, but with the flag on and no blending: it
        // overwrites its target where `bloom_up` adds to it.
        p.bloom_tent =
            make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_up_frag, PipelineKind::Opaque, true);
    }
    pipelines.push_back(p);
    return pipelines.back();
}


// `flag` is the fragment stage's first specialisation constant (a bool).
VkPipeline Renderer::State::make_pipeline(VkFormat format, VkPipelineLayout layout, VkShaderModule vert, VkShaderModule frag,
                                          PipelineKind kind, bool flag) {
    // A boolean specialisation constant is passed as a four-byte VkBool32; a C++ `bool` would have
    // the wrong size.
    const VkBool32 flag_value = flag ? VK_TRUE : VK_FALSE;
    const VkSpecializationMapEntry flag_entry{0, 0, sizeof(VkBool32)};
    const VkSpecializationInfo flag_info{1, &flag_entry, sizeof flag_value, &flag_value};
    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_VERTEX_BIT, vert, "main", nullptr};
    // Without the flag no specialisation is passed, and the constant keeps the default written in
    // the shader. That default must therefore be false for the two variants to differ.
    stages[1] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_FRAGMENT_BIT, frag, "main",
                 flag ? &flag_info : nullptr};

    VertexInput input;
    describe_vertices(kind, input);
    VkPipelineViewportStateCreateInfo vp{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // Just the counts are given, because the viewport and scissor themselves are dynamic; one
    // pipeline thus serves targets of different sizes.
    vp.viewportCount = 1;
    vp.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo rs{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rs.polygonMode = VK_POLYGON_MODE_FILL;
    // With no culling, a quad or mesh mirrored by its transform is still drawn, and the winding
    // chosen below has no effect on what is visible.
    rs.cullMode = VK_CULL_MODE_NONE;
    rs.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rs.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo ms{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    const VkPipelineColorBlendAttachmentState att = blend_attachment(kind);
    VkPipelineColorBlendStateCreateInfo cb{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    cb.attachmentCount = 1;
    cb.pAttachments = &att;
    // Recording must set the viewport and scissor before drawing with these pipelines, and the
    // blend constants too before drawing with an AddWeighted one.
    VkDynamicState dyn[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR, VK_DYNAMIC_STATE_BLEND_CONSTANTS};
    VkPipelineDynamicStateCreateInfo ds{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    ds.dynamicStateCount = 3;
    ds.pDynamicStates = dyn;
    // Dynamic rendering takes the place of a render pass, so the target's format is baked in
    // through `pNext`. This is why pipelines are kept per format, and a pass must draw to one
    // colour attachment of that same format.
    VkPipelineRenderingCreateInfo ri{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    ri.colorAttachmentCount = 1;
    ri.pColorAttachmentFormats = &format;
    VkGraphicsPipelineCreateInfo ci{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    ci.pNext = &ri;
    ci.stageCount = 2;
    ci.pStages = stages;
    ci.pVertexInputState = &input.state;
    ci.pInputAssemblyState = &input.assembly;
    ci.pViewportState = &vp;
    ci.pRasterizationState = &rs;
    ci.pMultisampleState = &ms;
    ci.pColorBlendState = &cb;
    ci.pDynamicState = &ds;
    ci.layout = layout;
    VkPipeline p = VK_NULL_HANDLE;
    KESTROVA_VK(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &ci, nullptr, &p));
    return p;
}

// Pipelines are made on a type's first use with a format and kept in its record, so materials of
// one type share them.
VkPipeline Renderer::State::material_pipeline(MaterialTypeRec& type, VkFormat format) {
    for (auto& [f, p] : type.pipelines)
        if (f == format) return p;
    VkPipeline p = make_pipeline(format, type.layout, mesh_vert, type.fragment,
                                 type.desc.blend ? PipelineKind::MeshBlend : PipelineKind::Mesh);
    type.pipelines.emplace_back(format, p);
    return p;
}

// Returns the set kept from an earlier call as long as the textures it was written with are
// unchanged, and otherwise writes a new one.
VkDescriptorSet Renderer::State::material_set(MaterialRec& m) {
    // Ids count from 1, so type 1 is element 0.
    MaterialTypeRec& type = material_types[m.type.value - 1];
    MaterialTextures tex;
    std::array<uint32_t, kMaterialTextures> versions{};
    for (size_t i = 0; i < kMaterialTextures; ++i) {
        // A texture that is gone is replaced by `white`, so the set never names a dead image and
        // the shader still has something to sample.
        tex[i] = image_alive(m.textures[i]) ? m.textures[i] : white;
        versions[i] = image(tex[i]).version;
    }
    // Comparing ids alone is not enough: the same id with another version also calls for a new
    // set, since the old one holds the view and sampler read at the time of writing.
    if (m.set && m.set_textures == tex && m.set_versions == versions) return m.set;
    if (m.set) release_set(m.set);
    // A new set is written instead of updating the old one, as Vulkan forbids changing an ordinary
    // set that submitted commands may still read.
    m.set = allocate_set(type.set_layout);
    m.set_textures = tex;
    m.set_versions = versions;
    std::vector<VkWriteDescriptorSet> writes;
    // Sized in full beforehand because `writes` keeps pointers to its elements; growing it in the
    // loop would leave them dangling.
    std::vector<VkDescriptorImageInfo> infos(type.desc.bindings.size());
    // The range covers one material's block, and the dynamic offset given at binding selects
    // which. A type without uniforms gets 16 bytes, as a range of zero is not allowed.
    VkDescriptorBufferInfo bi{uniforms.buffer, 0, std::max<VkDeviceSize>(type.desc.uniform_size, 16)};
    for (size_t i = 0; i < type.desc.bindings.size(); ++i) {
        const MaterialBinding& b = type.desc.bindings[i];
        VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        w.dstSet = m.set;
        w.dstBinding = b.binding;
        w.descriptorCount = 1;
        const ImageRec& img = image(tex[std::min<size_t>(b.slot, kMaterialTextures - 1)]);
        switch (b.kind) {
            case BindingKind::Uniform:
                // The descriptor types in this switch must match those register_material_type puts
                // in the set layout for the same kinds.
                w.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
                w.pBufferInfo = &bi;
                break;
            case BindingKind::Texture:
                infos[i] = {VK_NULL_HANDLE, img.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
                w.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
                w.pImageInfo = &infos[i];
                break;
            case BindingKind::Sampler:
                // A lone sampler has no image, so its view and layout are ignored.
                infos[i] = {img.sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
                w.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER;
                w.pImageInfo = &infos[i];
                break;
            case BindingKind::TextureSampler:
                infos[i] = {img.sampler, img.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
                w.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                w.pImageInfo = &infos[i];
                break;
        }
        writes.push_back(w);
    }
    vkUpdateDescriptorSets(device, uint32_t(writes.size()), writes.data(), 0, nullptr);
    return m.set;
}

}  // namespace kestrova::engine::gpu
