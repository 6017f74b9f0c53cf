#version 450
// One instance per sprite; the four corners come from the vertex index, so
// sprites need no vertex buffer of their own.
layout(push_constant) uniform View {
    vec4 row0;  // ndc.x = dot(row0.xy, p) + row0.z
    vec4 row1;  // ndc.y = dot(row1.xy, p) + row1.z
} view;

layout(location = 0) in vec4 i_axes;    // world vector of the quad's width (xy) and height (zw)
layout(location = 1) in vec4 i_origin;  // world position of the quad's (0, 0) corner; z unused here
layout(location = 2) in vec4 i_uv;      // u at corner x 0, v at corner y 0, u at x 1, v at y 1
layout(location = 3) in vec4 i_color;   // linear tint, may exceed 1

layout(location = 0) out vec2 uv;
layout(location = 1) out vec4 color;

void main() {
    vec2 c = vec2(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1));
    vec2 p = i_origin.xy + c.x * i_axes.xy + c.y * i_axes.zw;
    gl_Position = vec4(dot(view.row0.xy, p) + view.row0.z, dot(view.row1.xy, p) + view.row1.z, 0.0, 1.0);
    uv = vec2(mix(i_uv.x, i_uv.z, c.x), mix(i_uv.y, i_uv.w, c.y));
    color = i_color;
}
