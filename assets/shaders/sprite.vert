#version 440
// Shared by every image material: the quad's picture coordinate, the item's
// own 0..1 coordinate, the image colour and a piece's cut data pass through to
// the fragment stage.
layout(location = 0) in vec4 qt_VertexPosition;
layout(location = 1) in vec2 qt_VertexTexCoord;
layout(location = 2) in vec2 vertexLocalCoord;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in vec4 vertexSeams;
layout(location = 5) in vec4 vertexCorners;
layout(location = 6) in vec4 vertexCell;

layout(location = 0) out vec2 texCoord;
layout(location = 1) out vec2 localCoord;
layout(location = 2) out vec4 color;
layout(location = 3) out vec4 seams;
layout(location = 4) out vec4 cell;
layout(location = 5) out vec4 corners;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float value;
    vec2 maskSize;
};

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    texCoord = qt_VertexTexCoord;
    localCoord = vertexLocalCoord;
    color = vertexColor;
    seams = vertexSeams;
    cell = vertexCell;
    corners = vertexCorners;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
