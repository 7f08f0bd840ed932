-- The render mark's LÖVE program: a 1024 x 768 window without vsync, only the modules it draws with.
function love.conf(t)
  t.identity = "lumarine-render-mark"
  t.window.title = "render mark"
  t.window.width = 1024
  t.window.height = 768
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.touch = false
  t.modules.video = false
end
