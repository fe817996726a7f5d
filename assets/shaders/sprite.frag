#version 440
// The sprite's texels times the image colour.
layout(location = 0) in vec2 texCoord;
layout(location = 1) in vec2 localCoord;
layout(location = 2) in vec4 color;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float value;
    vec2 maskSize;
};
layout(binding = 1) uniform sampler2D picture;

void main()
{
    // The picture is premultiplied, so is the tint.
    fragColor = texture(picture, texCoord) * vec4(color.rgb * color.a, color.a) * qt_Opacity;
}
