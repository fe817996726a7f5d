#version 440
// One piece cut out of its sprite: a texel is kept where the pattern's mask has
// the piece's tint in red and green, so the outline (tabs and holes) comes from
// the mask. The tint's blue channel lights the piece up (the flash).
layout(location = 0) in vec2 texCoord;
layout(location = 1) in vec2 localCoord;
layout(location = 2) in vec4 color;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float value;
};
layout(binding = 1) uniform sampler2D picture;
layout(binding = 2) uniform sampler2D mask;

void main()
{
    vec2 difference = abs(texture(mask, texCoord).rg - color.rg);
    // Half an 8-bit step: the mask's tints are exact 8-bit values.
    float keep = (difference.r <= 0.5 / 255.0 && difference.g <= 0.5 / 255.0) ? 1.0 : 0.0;
    vec4 texel = texture(picture, texCoord) * keep;
    texel.rgb += color.b * (texel.a - texel.rgb);
    fragColor = texel * color.a * qt_Opacity;
}
