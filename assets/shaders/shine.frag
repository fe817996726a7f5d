#version 440
// The picture with a soft bright diagonal band; `value` moves the band from
// before the left edge (0) to past the right edge (1).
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
    const float halfWidth = 0.15;
    const float slant = 0.35;
    vec4 texel = texture(picture, texCoord) * vec4(color.rgb * color.a, color.a);
    // Distance along the band's normal: the band leans right going up.
    float along = localCoord.x + (1.0 - localCoord.y) * slant;
    float centre = mix(-halfWidth, 1.0 + slant + halfWidth, value);
    float glow = 0.6 * (1.0 - smoothstep(0.0, halfWidth, abs(along - centre)));
    texel.rgb += glow * (texel.a - texel.rgb);
    fragColor = texel * qt_Opacity;
}
