#version 440
// The picture kept where a noise value of the point is below `value`, with a
// thin bright rim along the threshold: 1 shows everything, 0 nothing.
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

float Hash(vec2 cell)
{
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// Smooth value noise in [0, 1).
float Noise(vec2 at)
{
    vec2 cell = floor(at);
    vec2 f = fract(at);
    vec2 w = f * f * (3.0 - 2.0 * f);
    float a = Hash(cell);
    float b = Hash(cell + vec2(1.0, 0.0));
    float c = Hash(cell + vec2(0.0, 1.0));
    float d = Hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}

void main()
{
    float noise = clamp(Noise(localCoord * 12.0) * 0.7 + Noise(localCoord * 48.0) * 0.3, 0.0, 0.999);
    if (noise >= value)
        discard;
    vec4 texel = texture(picture, texCoord) * vec4(color.rgb * color.a, color.a);
    // The rim fades out as the picture completes, so 1 is the plain picture.
    float rim = 0.06 * clamp((1.0 - value) * 8.0, 0.0, 1.0);
    float glow = rim > 0.0 ? 1.0 - smoothstep(0.0, rim, value - noise) : 0.0;
    texel.rgb += glow * (texel.a - texel.rgb);
    fragColor = texel * qt_Opacity;
}
