// A seat under an arch of roses.
Lawn(1) Circus(.48, .48, .42, Paving)
object { Bench(Teal) scale 1.25 Put(.5, .58, -90) }
#for (Z, .52, .75, .2)
  Drum(<.22, 0, Z>, .013, .35, Trim) Drum(<.78, 0, Z>, .013, .35, Trim)
  intersection { torus { .28, .013 rotate x * 90 } plane { -y, 0 } translate <.5, .35, Z> Paint(Trim) }
#end
#for (Turn, 0, 180, 20) RoseBush(<.5, .32, .64> + vrotate(x * .28, z * Turn), .065, Red) #end
RoseBush(<.18, 0, .66>, .09, Red)
RoseBush(<.83, 0, .66>, .09, Red)
Lamp(<.87, 0, .18>)
object { Bird(Steel) scale .8 Put(.35, .28, 150) }
