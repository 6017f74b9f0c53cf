#version 450
// The standard vertex stage of 2D meshes. Materials' fragment stages receive
// the mesh's texture coordinate at location 2, (0, 0) at the top-left corner.
layout(push_constant) uniform Push {
    vec4 row0;
    vec4 row1;
    vec4 axes;    // world vectors of the mesh's local x (xy) and y (zw) axes
    vec4 origin;  // world position of the mesh's local origin
} push;

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 tex_coord;

layout(location = 2) out vec2 uv;

void main() {
    vec2 p = push.origin.xy + position.x * push.axes.xy + position.y * push.axes.zw;
    gl_Position = vec4(dot(push.row0.xy, p) + push.row0.z, dot(push.row1.xy, p) + push.row1.z, 0.0, 1.0);
    uv = tex_coord;
}
