#version 440
// A soft dark shape under the piece: where the piece's mask keeps texels,
// averaged over a few nearby samples to soften the edge.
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

float Keep(vec2 at)
{
    vec2 difference = abs(texture(mask, at).rg - color.rg);
    return (difference.r <= 0.5 / 255.0 && difference.g <= 0.5 / 255.0) ? 1.0 : 0.0;
}

void main()
{
    const float spread = 0.0015;
    float keep = Keep(texCoord) * 0.4
        + (Keep(texCoord + vec2(spread, 0.0)) + Keep(texCoord - vec2(spread, 0.0))
              + Keep(texCoord + vec2(0.0, spread)) + Keep(texCoord - vec2(0.0, spread)))
            * 0.15;
    fragColor = vec4(0.0, 0.0, 0.0, 0.35 * keep) * color.a * qt_Opacity;
}
