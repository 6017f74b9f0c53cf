// What a pass draws, in depth order: runs of sprites that share a texture,
// each one instanced draw from the frame's instance stream, and meshes with
// their material.

#include <algorithm>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

void Renderer::State::record_items(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, size_t from,
                                   size_t to, const ViewRows& view, VkFormat format) {
    Pipelines& p = pipelines_for(format);
    // What a run of sprites needs bound is bound again only after a mesh
    // changed it: recording a command costs the software driver an
    // allocation and its replay a state check, and a menu frame has a
    // hundred runs on one pipeline, one view and one instance stream.
    bool sprite_state = false;
    VkDescriptorSet sprite_set = VK_NULL_HANDLE;
    for (size_t r = from; r < to; ++r) {
        const DrawRun& run = runs.runs[r];
        if (run.count == 0) {
            // A mesh binds a pipeline, a layout, push constants and a vertex
            // buffer of its own; the next sprite run binds its state again.
            if (record_mesh(cmd, pass.items[run.item], view, format)) sprite_state = false;
            continue;
        }
        if (!sprite_state) {
            vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, p.sprite);
            vkCmdPushConstants(cmd, texture_pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                               sizeof view, &view);
            VkDeviceSize zero = 0;
            vkCmdBindVertexBuffers(cmd, 0, 1, &slots[frame_number % kFramesInFlight].instances.buffer, &zero);
            sprite_state = true;
            sprite_set = VK_NULL_HANDLE;
        }
        VkDescriptorSet set = texture_set(image(run.image));
        if (set != sprite_set) {
            vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, texture_pipeline_layout, 0, 1, &set, 0,
                                    nullptr);
            sprite_set = set;
        }
        vkCmdDraw(cmd, 4, run.count, 0, run.instance);
        ++stats.draw_calls;
    }
}

bool Renderer::State::record_mesh(VkCommandBuffer cmd, const DrawItem& item, const ViewRows& view, VkFormat format) {
    if (!item.mesh || item.mesh.value > meshes.size() || !item.material || item.material.value > materials.size())
        return false;
    MaterialRec& m = materials[item.material.value - 1];
    MaterialTypeRec& type = material_types[m.type.value - 1];
    const MeshRec& mesh = meshes[item.mesh.value - 1];
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, material_pipeline(type, format));
    VkDescriptorSet set = material_set(m);
    const uint32_t dynamic_offset = m.uniform_offset;
    const bool has_uniform = std::any_of(type.desc.bindings.begin(), type.desc.bindings.end(),
                                         [](const MaterialBinding& b) { return b.kind == BindingKind::Uniform; });
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, type.layout, type.desc.group, 1, &set,
                            has_uniform ? 1 : 0, &dynamic_offset);
    struct {
        ViewRows view;
        float axes[4];
        float origin[4];
    } push{view,
           {item.sprite.axes[0], item.sprite.axes[1], item.sprite.axes[2], item.sprite.axes[3]},
           {item.sprite.origin[0], item.sprite.origin[1], item.sprite.origin[2], 0.0f}};
    vkCmdPushConstants(cmd, type.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof push, &push);
    VkDeviceSize zero = 0;
    vkCmdBindVertexBuffers(cmd, 0, 1, &mesh.vertices.buffer, &zero);
    vkCmdBindIndexBuffer(cmd, mesh.indices.buffer, 0, VK_INDEX_TYPE_UINT32);
    vkCmdDrawIndexed(cmd, mesh.index_count, 1, 0, 0, 0);
    ++stats.draw_calls;
    return true;
}

}  // namespace kestrova::engine::gpu
