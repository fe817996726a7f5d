#version 440
// Shared by every image material: the quad's picture coordinate, the item's
// own 0..1 coordinate and the image colour pass through to the fragment stage.
layout(location = 0) in vec4 qt_VertexPosition;
layout(location = 1) in vec2 qt_VertexTexCoord;
layout(location = 2) in vec2 vertexLocalCoord;
layout(location = 3) in vec4 vertexColor;

layout(location = 0) out vec2 texCoord;
layout(location = 1) out vec2 localCoord;
layout(location = 2) out vec4 color;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float value;
};

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    texCoord = qt_VertexTexCoord;
    localCoord = vertexLocalCoord;
    color = vertexColor;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
